// The birthday data file reader on any bytes: it ends, it cuts fields out of the bytes without
// line ends in them, and what it loads is saved and loaded again unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/errors.h"
#include "records/data_file.h"

namespace {

using tavimo::records::formatDataFile;
using tavimo::records::parseDataFile;
using tavimo::records::readDataFields;

bool hasQuote(const tavimo::shell::RecordStore& records) {
  for (const auto& r : records)
    for (const std::string* text : {&r.name, &r.year, &r.month, &r.day})
      if (text->find('"') != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const auto fields = readDataFields(bytes);
  if (fields) {
    // Fields are pieces of the input that never overlap, and a line end ends every field.
    std::size_t total = 0;
    for (const std::string& field : *fields) {
      TAVIMO_REQUIRE(field.find_first_of("\r\n") == std::string::npos);
      total += field.size();
    }
    TAVIMO_REQUIRE(total <= bytes.size());
  }

  // A Ctrl-Z after the data changes nothing (unless the data itself ends with one, which is then
  // no longer the last byte).
  if (bytes.empty() || bytes.back() != '\x1a')
    TAVIMO_REQUIRE(readDataFields(std::string(bytes) + '\x1a') == fields);

  const auto records = parseDataFile(bytes);
  TAVIMO_REQUIRE(records.has_value() == fields.has_value());
  if (!records) return 0;

  // Every byte that was loaded has a code page 932 form, so whatever loads can be saved.
  std::string saved;
  bool savable = true;
  try {
    saved = formatDataFile(*records);
  } catch (const tavimo::platform::RuntimeError&) {
    savable = false;
  }
  TAVIMO_REQUIRE(savable);
  // A double quote (only an unquoted field can hold one) is written unchanged and cuts the saved
  // field short; every other text comes back as it was loaded.
  if (!hasQuote(*records)) TAVIMO_REQUIRE(parseDataFile(saved) == records);
  return 0;
}
