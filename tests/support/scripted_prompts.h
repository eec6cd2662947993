// A Prompts that answers from a script and records every question, for core tests.
#pragma once

#include "settings/prompts.h"

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ximo::testing {

// Answers each dialog a test's code opens from queues filled beforehand, and keeps what was asked
// for the test to check afterwards. A call first records its entry, text, caption or colour, then
// takes the front of the queue for its kind of dialog; showModal records nothing and runs the
// queued function on the window. Each kind has its own queue, so order matters within a queue but
// not between queues. When the queue is empty, the call adds one to unexpected and behaves as
// cancelled, and the code under test carries on.
class ScriptedPrompts : public Prompts {
  public:
    // Answers, taken in order; an unexpected question fails loudly through `unexpected`.
    std::deque<DialogResult> answers;                       // for askYesNo / askYesNoCancel
    std::deque<std::pair<DialogResult, std::string>> lines; // for editLine: result and text
    std::deque<std::pair<DialogResult, std::pair<std::string, std::string>>> twoLines;
    // One queue serves both open and save dialogs, so entries must follow the order in which the
    // two are asked. An entry of nullopt plays a cancelled dialog and is not counted as
    // unexpected.
    std::deque<std::optional<std::string>> files;         // for openFileName / saveFileName
    std::deque<std::function<void(ModalWindow&)>> modals; // for showModal: what happens while it is shown
    std::deque<std::pair<DialogResult, std::array<std::string, 4>>> axes;   // for editAxes
    std::deque<std::pair<DialogResult, std::array<std::string, 6>>> params; // for editParameters
    std::deque<std::pair<DialogResult, int>> funcChoices; // for chooseFunction: result, slot
    std::deque<std::optional<std::uint32_t>> colors; // for chooseColor: the colour, or nothing for Cancel

    // What was asked.
    std::vector<std::string> messages;
    // These entries are copies taken before the answer is written in, so they show what the dialog
    // was opened with, not what the script replied.
    std::vector<LineEntry> lineEntries;
    std::vector<TwoLineEntry> twoLineEntries;
    std::vector<AxesEntry> axesEntries;
    std::vector<ParamEntry> paramEntries;
    std::vector<FuncChoice> funcChoiceEntries;
    // Holds the texts of yes/no questions and the captions of file dialogs together, in the order
    // asked.
    std::vector<std::string> questions;
    std::vector<std::uint32_t> colorRequests; // the colour each colour dialog started at
    int beeps = 0;
    // Nothing here throws or stops the test on an unscripted question, so a test notices one only
    // by reading this count.
    int unexpected = 0;

    void message(const std::string& text) override { messages.push_back(text); }
    DialogResult askYesNo(const std::string&, const std::string& text) override { return answer(text); }
    DialogResult askYesNoCancel(const std::string&, const std::string& text) override { return answer(text); }
    DialogResult editLine(LineEntry& entry) override {
        lineEntries.push_back(entry);
        if (lines.empty()) {
            ++unexpected;
            return DialogResult::Cancel;
        }
        auto [result, text] = lines.front();
        lines.pop_front();
        // Only Ok changes the entry: a scripted {Cancel, "5"} returns Cancel and leaves entry.text
        // as the caller set it.
        if (result == DialogResult::Ok) entry.text = text;
        return result;
    }
    DialogResult editTwoLines(TwoLineEntry& entry) override {
        twoLineEntries.push_back(entry);
        if (twoLines.empty()) {
            ++unexpected;
            return DialogResult::Cancel;
        }
        auto [result, texts] = twoLines.front();
        twoLines.pop_front();
        if (result == DialogResult::Ok) {
            entry.text1 = texts.first;
            entry.text2 = texts.second;
        }
        return result;
    }
    DialogResult editAxes(AxesEntry& entry) override {
        axesEntries.push_back(entry);
        return fill(axes, entry.texts);
    }
    DialogResult editParameters(ParamEntry& entry) override {
        paramEntries.push_back(entry);
        return fill(params, entry.texts);
    }
    DialogResult chooseFunction(FuncChoice& entry) override {
        funcChoiceEntries.push_back(entry);
        if (funcChoices.empty()) {
            ++unexpected;
            return DialogResult::Cancel;
        }
        auto [result, slot] = funcChoices.front();
        funcChoices.pop_front();
        // Unlike the text dialogs, the slot is written whatever the result, so a scripted Cancel
        // still changes entry.slot.
        entry.slot = slot;
        return result;
    }
    std::optional<std::string> openFileName(const std::string& caption, const std::string&) override {
        return file(caption);
    }
    std::optional<std::string> saveFileName(const std::string& caption, const std::string&,
                                            const std::string&) override {
        return file(caption);
    }
    std::optional<std::uint32_t> chooseColor(std::uint32_t initial) override {
        colorRequests.push_back(initial);
        // An empty queue and a scripted Cancel both return nullopt; only the first raises
        // unexpected.
        if (colors.empty()) {
            ++unexpected;
            return std::nullopt;
        }
        auto c = colors.front();
        colors.pop_front();
        return c;
    }
    // Printing is cancelled, as a user who closes the print dialog does.
    DialogResult print(const std::function<void(PrintSurface&)>&) override { return DialogResult::Cancel; }
    DialogResult printerSetUp() override { return DialogResult::Cancel; }
    void showModal(ModalWindow& window) override {
        if (modals.empty()) {
            ++unexpected;
            return;
        }
        auto shown = modals.front();
        // Removed before it runs, so a function that itself leads to another showModal gets the
        // next entry rather than itself again. The copy in shown outlives the removal.
        modals.pop_front();
        shown(window);
    }
    void beep() override { ++beeps; }

  private:
    // N comes from the arguments, 4 texts for axes and 6 for parameters, so a queue of the wrong
    // size does not compile.
    template <std::size_t N>
    DialogResult fill(std::deque<std::pair<DialogResult, std::array<std::string, N>>>& script,
                      std::array<std::string, N>& texts) {
        if (script.empty()) {
            ++unexpected;
            return DialogResult::Cancel;
        }
        auto [result, answer] = script.front();
        script.pop_front();
        if (result == DialogResult::Ok) texts = answer;
        return result;
    }
    DialogResult answer(const std::string& text) {
        // Recorded before the queue is checked, so an unscripted question can still be found as
        // text in questions.
        questions.push_back(text);
        if (answers.empty()) {
            ++unexpected;
            return DialogResult::Cancel;
        }
        auto r = answers.front();
        answers.pop_front();
        return r;
    }
    std::optional<std::string> file(const std::string& caption) {
        questions.push_back(caption);
        if (files.empty()) {
            ++unexpected;
            return std::nullopt;
        }
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

} // namespace ximo::testing
