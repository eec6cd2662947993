// The seam to a CSV reader: it delivers the fields of a file one by one with their row
// and field position. The library adapter lives in codecs/csv_reader.h.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ximo {

/// Receives one field: file row and field position (both from 0) and its text. Returns
/// false to stop the reading.
using CsvFieldSink = std::function<bool(std::size_t row, std::size_t field, std::string_view text)>;

/// How a CSV read ended: the whole file was delivered, the sink stopped it, or the file
/// could not be read (error holds the reason).
struct CsvReadResult {
    enum class Status { Done, Stopped, Failed } status = Status::Done;
    std::string error;
};

class CsvSource {
  public:
    virtual ~CsvSource() = default;
    /// Reads the file at path with the given delimiter and the double-quote syntax.
    virtual CsvReadResult read(const std::string& path, char delimiter, const CsvFieldSink& sink) const = 0;
};

} // namespace ximo
