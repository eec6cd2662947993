// libcsv adapter: turns libcsv's field and record callbacks into (row, field, text) deliveries.
#include "codecs/csv_reader.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

namespace ximo {
namespace {

struct Delivery {
    const CsvFieldSink* sink;
    std::size_t row = 0;
    std::size_t field = 0;
    bool stopped = false;
};

void onField(void* data, std::size_t len, void* context) {
    auto* d = static_cast<Delivery*>(context);
    if (d->stopped) return;
    std::string_view text = data ? std::string_view(static_cast<const char*>(data), len) : std::string_view{};
    if (!(*d->sink)(d->row, d->field, text)) d->stopped = true;
    ++d->field;
}

void onRecord(int, void* context) {
    auto* d = static_cast<Delivery*>(context);
    ++d->row;
    d->field = 0;
}

constexpr std::size_t maxFieldBlockBytes = 1 << 20;

struct ParserFree {
    void operator()(csv_parser* p) const {
        csv_free(p);
        delete p;
    }
};
using Parser = std::unique_ptr<csv_parser, ParserFree>;

// libcsv grows a field's buffer by its block size at a time (128 bytes by default): a field
// of megabytes would take tens of thousands of reallocations. No field is longer than the
// text it comes from, so a small text gets a small block.
Parser makeParser(char delimiter, std::uintmax_t textBytes) {
    auto* raw = new csv_parser;
    if (csv_init(raw, 0) != 0) {
        delete raw;
        return nullptr;
    }
    Parser p(raw);
    csv_set_delim(p.get(), static_cast<unsigned char>(delimiter));
    csv_set_blk_size(p.get(), static_cast<std::size_t>(
                                  std::clamp<std::uintmax_t>(textBytes + 1, 128, maxFieldBlockBytes)));
    return p;
}

/// Feeds one chunk; false when libcsv failed (out of memory for a field).
bool feed(csv_parser* p, std::string_view chunk, Delivery& d, CsvReadResult& result) {
    if (csv_parse(p, chunk.data(), chunk.size(), onField, onRecord, &d) != chunk.size()) {
        result.status = CsvReadResult::Status::Failed;
        result.error = csv_strerror(csv_error(p));
        return false;
    }
    return true;
}

CsvReadResult finish(csv_parser* p, Delivery& d, CsvReadResult result) {
    if (result.status == CsvReadResult::Status::Failed) return result;
    if (!d.stopped) csv_fini(p, onField, onRecord, &d);
    if (d.stopped) result.status = CsvReadResult::Status::Stopped;
    return result;
}

} // namespace

CsvReadResult readCsvText(std::string_view text, char delimiter, const CsvFieldSink& sink) {
    CsvReadResult result;
    Parser p = makeParser(delimiter, text.size());
    if (!p) return {CsvReadResult::Status::Failed, "the CSV reader could not start"};
    Delivery d{&sink};
    // Fed in pieces so that a stop from the sink takes effect soon.
    constexpr std::size_t piece = 1 << 16;
    for (std::size_t at = 0; at < text.size() && !d.stopped; at += piece)
        if (!feed(p.get(), text.substr(at, piece), d, result)) break;
    return finish(p.get(), d, result);
}

CsvReadResult CsvReader::read(const std::string& path, char delimiter, const CsvFieldSink& sink) const {
    std::error_code ec;
    const std::filesystem::path file(path);
    if (!std::filesystem::is_regular_file(file, ec))
        return {CsvReadResult::Status::Failed, ec ? ec.message() : "not a regular file"};
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return {CsvReadResult::Status::Failed, ec.message()};
    if (size > m_maxBytes) return {CsvReadResult::Status::Failed, "the file is too large"};
    // Read in pieces of buf's size: the stream needs no buffer of its own.
    std::ifstream in;
    in.rdbuf()->pubsetbuf(nullptr, 0);
    in.open(file, std::ios::binary);
    if (!in) return {CsvReadResult::Status::Failed, std::strerror(errno)};

    CsvReadResult result;
    Parser p = makeParser(delimiter, size);
    if (!p) return {CsvReadResult::Status::Failed, "the CSV reader could not start"};
    Delivery d{&sink};
    std::vector<char> buf(static_cast<std::size_t>(std::min<std::uintmax_t>(size + 1, 1 << 16)));
    std::uintmax_t total = 0;
    while (!d.stopped && in) {
        in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
        auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        total += got;
        if (total > m_maxBytes) return {CsvReadResult::Status::Failed, "the file is too large"};
        if (!feed(p.get(), std::string_view(buf.data(), got), d, result)) return result;
    }
    if (in.bad()) return {CsvReadResult::Status::Failed, "read error"};
    return finish(p.get(), d, result);
}

} // namespace ximo
