// The data file's format: the reader's rules stand in data_file.h.

#include "records/data_file.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/text/cp932.h"
#include "records/quote_or_line_end.h"

namespace tavimo::records {

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';
constexpr char kColon = ':';
constexpr char kSpace = ' ';
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kCtrlZ = '\x1a';

bool isLineEndByte(char c) {
  return c == kCR || c == kLF;
}

bool endsUnquotedField(char c) {
  return c == kComma || c == kColon || isLineEndByte(c);
}

// Reads fields one after another. Every field read consumes at least one byte or fails, so a
// read of forty fields ends on any input.
class FieldReader {
 public:
  explicit FieldReader(std::string_view data) : data_(data) {}

  // The next field's bytes, a piece of the data.
  std::optional<std::string_view> next() {
    skipSpaces();
    if (atEnd()) return std::nullopt;
    return data_[pos_] == kQuote ? quoted() : unquoted();
  }

  // Whether the field read last was ended by a byte of the data rather than by its end, so
  // that no byte after the data could have made it longer.
  bool lastSettled() const { return settled_; }

 private:
  bool atEnd() const { return pos_ >= data_.size(); }

  // The length of the line end at `at`: 2 for CR LF, 1 for a CR or an LF alone, else 0.
  std::size_t lineEnd(std::size_t at) const {
    if (at >= data_.size()) return 0;
    if (data_[at] == kCR) return at + 1 < data_.size() && data_[at + 1] == kLF ? 2 : 1;
    return data_[at] == kLF ? 1 : 0;
  }

  void skipSpaces() {
    while (!atEnd() && data_[pos_] == kSpace) ++pos_;
  }

  // Consumes the byte that ends a field, a whole line end counting as one.
  void consumeEnd() {
    if (atEnd()) return;
    const std::size_t n = lineEnd(pos_);
    pos_ += n > 0 ? n : 1;
  }

  std::string_view quoted() {
    const std::size_t start = ++pos_;
    pos_ = findQuoteOrLineEnd(data_, pos_);
    const std::string_view value = data_.substr(start, pos_ - start);
    settled_ = !atEnd();  // a closing quote or a line end
    if (!atEnd() && data_[pos_] == kQuote) {
      ++pos_;
      skipSpaces();
    }
    consumeEnd();
    return value;
  }

  std::string_view unquoted() {
    const std::size_t start = pos_;
    while (!atEnd() && !endsUnquotedField(data_[pos_])) ++pos_;
    std::size_t end = pos_;
    while (end > start && data_[end - 1] == kSpace) --end;
    settled_ = !atEnd();  // a comma, a colon or a line end
    consumeEnd();
    return data_.substr(start, end - start);
  }

  std::string_view data_;
  std::size_t pos_ = 0;
  bool settled_ = false;
};

// Reads the forty fields, handing each to `take` with its index; false when the data ends before
// the fortieth starts.
template <typename Take>
bool readFields(FieldReader& reader, Take&& take) {
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    const auto value = reader.next();
    if (!value) return false;
    take(i, *value);
  }
  return true;
}

}  // namespace

std::optional<DataFields> readDataFields(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.remove_suffix(1);
  FieldReader reader(bytes);
  std::optional<DataFields> fields(std::in_place);
  if (!readFields(reader, [&](std::size_t i, std::string_view value) { (*fields)[i] = value; }))
    return std::nullopt;
  return fields;
}

bool fieldsSettledBy(std::string_view start) {
  // A Ctrl-Z at the end of `start` need not be the file's last byte, so it is read as data: the
  // fortieth field is then settled only when a byte after its value ended it, and a Ctrl-Z
  // there cannot change its value. The fields are only cut, never copied: a load asks this each
  // time its data has doubled.
  FieldReader reader(start);
  return readFields(reader, [](std::size_t, std::string_view) {}) && reader.lastSettled();
}

std::string storableText(std::string_view text) {
  std::size_t stop = findQuoteOrLineEnd(text, 0);
  if (stop == text.size() || text[stop] != kQuote) return std::string(text.substr(0, stop));
  std::string out;
  out.reserve(text.size());
  for (std::size_t from = 0;; stop = findQuoteOrLineEnd(text, from)) {
    out.append(text.substr(from, stop - from));
    if (stop == text.size() || text[stop] != kQuote) return out;
    out += core::kQuoteStandIn;
    from = stop + 1;
  }
}

bool stillReadsAs(std::string_view bytes, std::string_view text) {
  const std::string decoded = platform::cp932::decode(bytes);
  std::string_view rest = decoded;
  for (std::size_t from = 0;;) {
    const std::size_t stop = findQuoteOrLineEnd(text, from);
    const std::string_view piece = text.substr(from, stop - from);
    if (!rest.starts_with(piece)) return false;
    rest.remove_prefix(piece.size());
    if (stop == text.size() || text[stop] != kQuote) return rest.empty();
    if (!rest.starts_with(core::kQuoteStandIn)) return false;
    rest.remove_prefix(core::kQuoteStandIn.size());
    from = stop + 1;
  }
}

core::BirthdayRecord decodeRecord(const DataFields& fields, std::size_t record) {
  core::BirthdayRecord out;
  for (std::size_t k = 0; k < kFieldsPerRecord; ++k)
    out.*kRecordFields[k] = storableText(platform::cp932::decode(fields[fieldIndex(record, k)]));
  return out;
}

core::RecordStore decodeRecords(const DataFields& fields) {
  core::RecordStore records;
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = decodeRecord(fields, i);
  return records;
}

std::optional<core::RecordStore> parseDataFile(std::string_view bytes) {
  const auto fields = readDataFields(bytes);
  if (!fields) return std::nullopt;
  return decodeRecords(*fields);
}

std::string formatDataFile(const core::RecordStore& records, const DataFields& asLoaded) {
  // Room for the whole file at once: a field takes no more bytes than its loaded bytes or its
  // text (code page 932 is never longer than UTF-8), with its quotes and the comma or CR LF.
  std::size_t room = 0;
  for (std::size_t i = 0; i < records.size(); ++i)
    for (std::size_t k = 0; k < kFieldsPerRecord; ++k)
      room +=
          std::max(asLoaded[fieldIndex(i, k)].size(), (records[i].*kRecordFields[k]).size()) + 3;
  std::string out;
  out.reserve(room + records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    for (std::size_t k = 0; k < kFieldsPerRecord; ++k) {
      const std::string& text = records[i].*kRecordFields[k];
      // Bytes that still read as the text hold no quote and no line end: its storable form has
      // none.
      std::string_view bytes = asLoaded[fieldIndex(i, k)];
      std::optional<std::string> encoded;
      if (!stillReadsAs(bytes, text)) {
        encoded = platform::cp932::encode(storableText(text));
        if (!encoded)
          throw platform::RuntimeError("record " + std::to_string(i + 1) + " field " +
                                       std::to_string(k + 1) + " has no code page 932 form");
        bytes = *encoded;
      }
      if (k > 0) out += kComma;
      out += kQuote;
      out += bytes;
      out += kQuote;
    }
    out += kCR;
    out += kLF;
  }
  return out;
}

}  // namespace tavimo::records
