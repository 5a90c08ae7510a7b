// The birthday data file reader on any bytes: it ends, it cuts fields out of the bytes without
// line ends in them, a start that settles the forty fields settles them as any longer file would,
// and what it loads is saved and loaded again unchanged, in the bytes it was loaded with. The
// same bytes read as texts held in the boxes: whatever the writer takes loads back as written.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/errors.h"
#include "records/data_file.h"

namespace {

using tavimo::core::RecordStore;
using tavimo::records::DataFields;
using tavimo::records::decodeRecords;
using tavimo::records::fieldsSettledBy;
using tavimo::records::formatDataFile;
using tavimo::records::kFieldCount;
using tavimo::records::kFieldsPerRecord;
using tavimo::records::kRecordFields;
using tavimo::records::parseDataFile;
using tavimo::records::readDataFields;
using tavimo::records::storableText;

std::optional<std::string> save(const RecordStore& records, const DataFields& asLoaded = {}) {
  try {
    return formatDataFile(records, asLoaded);
  } catch (const tavimo::platform::RuntimeError&) {
    return std::nullopt;
  }
}

// Ten records of texts cut out of the bytes at every 0x1f byte, as UTF-8 a box may hold.
RecordStore typedRecords(std::string_view bytes) {
  RecordStore records;
  std::size_t field = 0;
  for (std::size_t at = 0; field < kFieldCount && at <= bytes.size(); ++field) {
    const std::size_t end = std::min(bytes.find('\x1f', at), bytes.size());
    records[field / kFieldsPerRecord].*kRecordFields[field % kFieldsPerRecord] =
        std::string(bytes.substr(at, end - at));
    at = end + 1;
  }
  return records;
}

RecordStore storable(RecordStore records) {
  for (auto& r : records)
    for (const auto field : kRecordFields) r.*field = storableText(r.*field);
  return records;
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
  if (bytes.empty() || bytes.back() != '\x1a') {
    std::string withCtrlZ;
    withCtrlZ.reserve(bytes.size() + 1);
    withCtrlZ.append(bytes).push_back('\x1a');
    TAVIMO_REQUIRE(readDataFields(withCtrlZ) == fields);
  }

  // A load that stops at a start which settles the fields reads what the whole file gives. Once a
  // start settles them every longer one does, so without fields no start may settle, and the
  // shortest start that settles them (found by halving) reads them, as does one halfway on.
  if (!fields) TAVIMO_REQUIRE(!fieldsSettledBy(bytes));
  if (fields && fieldsSettledBy(bytes)) {
    std::size_t unsettled = 0, settled = bytes.size();  // fieldsSettledBy("") is false
    while (settled - unsettled > 1) {
      const std::size_t n = unsettled + (settled - unsettled) / 2;
      (fieldsSettledBy(bytes.substr(0, n)) ? settled : unsettled) = n;
    }
    TAVIMO_REQUIRE(readDataFields(bytes.substr(0, settled)) == fields);
    const std::size_t further = settled + (bytes.size() - settled) / 2;
    TAVIMO_REQUIRE(fieldsSettledBy(bytes.substr(0, further)));
  }

  // The texts a user might have typed: what saves loads back as its storable form.
  const RecordStore typed = typedRecords(bytes);
  if (const auto saved = save(typed)) TAVIMO_REQUIRE(parseDataFile(*saved) == storable(typed));

  if (!fields) return 0;
  const RecordStore records = decodeRecords(*fields);
  TAVIMO_REQUIRE(parseDataFile(bytes) == records);

  // Every byte that was loaded has a code page 932 form, so whatever loads can be saved, and it
  // loads back as the same records; saved again, its bytes stay.
  const auto saved = save(records, *fields);
  TAVIMO_REQUIRE(saved.has_value());
  TAVIMO_REQUIRE(parseDataFile(*saved) == records);
  const auto again = readDataFields(*saved);
  TAVIMO_REQUIRE(again && save(decodeRecords(*again), *again) == saved);
  // A field without a quote is written in exactly the bytes it was loaded with.
  for (std::size_t i = 0; i < fields->size(); ++i)
    if ((*fields)[i].find('"') == std::string::npos) TAVIMO_REQUIRE((*again)[i] == (*fields)[i]);
  return 0;
}
