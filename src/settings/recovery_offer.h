// The start-up offer of a recovery copy, the one routine for every kind of work.
#pragma once

#include "files/recovery_copy.h"
#include "settings/prompts.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ximo {

/// How one kind of work reads its copies.
struct RecoveryReader {
    std::string what;            // "table": the question names it
    std::uintmax_t maxBytes = 0; // the largest copy read
    /// Reads a copy's text and keeps what it holds; false when the text is not a whole copy.
    std::function<bool(std::string_view text)> read;
};

/// At start: claims the copies that programs left behind, newest first, and offers the
/// first that reads whole ("Recover the unsaved table from 10:42?"); that copy is removed
/// whatever the answer. A copy that cannot be read, or that a program ended while reading,
/// is set aside as "NAME.damaged" and the user told where it is; the next one is tried.
/// Copies not reached stay for a later start. Returns true on Yes.
bool offerRecovery(const RecoveryCopy& copies, const RecoveryReader& reader, Prompts& prompts);

} // namespace ximo
