// The "Previous Functions" command.
#include "plot/previous_functions.h"

#include "plot/captions.h"

namespace ximo {

// Copies the history labels into the dialog's choice, keeps the picked slot in FBTN, and lets
// recallHistory bring the formula back before the caption is built from the updated state.
std::optional<std::string> DISPLAYFUNCS(State& s, Prompts& prompts) {
    s.FBTN = 1; // checking the first radio button chooses slot 1
    FuncChoice choice;
    const auto labels = historyLabels(s);
    for (std::size_t k = 0; k < labels.size(); ++k)
        for (std::size_t j = 0; j < 2; ++j)
            choice.labels[k][j] = {labels[k][j].text, labels[k][j].color};
    const DialogResult r = prompts.chooseFunction(choice);
    // A slot outside 1 to 5 leaves FBTN at 1, which returns nothing below.
    if (choice.slot >= 1 && choice.slot <= 5) s.FBTN = choice.slot;
    if (r == DialogResult::Cancel || s.FBTN == 1 || !recallHistory(s)) return std::nullopt;
    s.NEWFUNC = false;
    return functionCaption(s);
}

} // namespace ximo
