// The start-up offer: claim, read, set aside what does not read, ask about the first that does.
#include "settings/recovery_offer.h"

#include <ctime>
#include <optional>

namespace ximo {

bool offerRecovery(const RecoveryCopy& copies, const RecoveryReader& reader, Prompts& prompts) {
    const std::time_t now = std::time(nullptr);
    for (const LeftCopy& left : copies.leftBehind()) {
        // Another program starting at the same time may have claimed it first.
        std::optional<ClaimedCopy> claimed = ClaimedCopy::claim(left);
        if (!claimed) continue;
        std::string text;
        std::string why;
        if (left.interrupted) {
            why = "the program ended while it was reading the copy";
        } else if (const FileStatus status = claimed->read(reader.maxBytes, text); !status.ok) {
            why = status.reason;
        } else if (!reader.read(text)) {
            why = "the copy is damaged";
        }
        const std::string when = recoveryTime(left.savedAt, now);
        if (!why.empty()) {
            const std::string aside = claimed->setAside();
            prompts.error("The unsaved " + reader.what + " from " + when + " cannot be recovered: " + why +
                          ". The copy is kept as " + aside + ".");
            continue;
        }
        claimed->readWhole();
        const bool yes =
            prompts.askYesNo("Ximo", recoveryQuestion(reader.what, left.savedAt, now)) == DialogResult::Yes;
        claimed->discard();
        return yes;
    }
    return false;
}

} // namespace ximo
