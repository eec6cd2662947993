// CSV reading on libcsv: fields delivered one by one with their row and field position.
#pragma once

#include "datatable/csv_source.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ximo {

/// Reads CSV text with libcsv. Blank lines deliver no fields; spaces and tabs around an
/// unquoted field are dropped. Never throws; a field larger than the memory libcsv can
/// get ends the read as Failed.
CsvReadResult readCsvText(std::string_view text, char delimiter, const CsvFieldSink& sink);

/// The CsvSource of the program: reads a file with readCsvText, refusing files larger
/// than maxBytes.
class CsvReader final : public CsvSource {
  public:
    explicit CsvReader(std::uintmax_t maxBytes = defaultMaxBytes) : m_maxBytes(maxBytes) {}
    CsvReadResult read(const std::string& path, char delimiter, const CsvFieldSink& sink) const override;

    static constexpr std::uintmax_t defaultMaxBytes = 64u << 20;

  private:
    std::uintmax_t m_maxBytes;
};

} // namespace ximo
