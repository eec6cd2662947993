// How a file routine ended, the one result type of every load and save.
#pragma once

#include <string>
#include <utility>

namespace ximo {

/// Success, or a failure with its reason: a one-line text for the user or a batch command's
/// message, for example "cannot create a file in the folder /srv: Permission denied". Every
/// routine that reads or writes a file returns one.
struct [[nodiscard]] FileStatus {
    bool ok = true;
    std::string reason; // empty on success

    static FileStatus failure(std::string why) { return {false, std::move(why)}; }
    /// What was being done ("cannot write /srv/a.txt") failed for the system's reason.
    static FileStatus failure(const std::string& action, const std::string& cause) {
        return {false, action + ": " + cause};
    }
};

} // namespace ximo
