#pragma once
// The birthday data file's bytes, with no file in sight: ten lines of four double-quoted fields
// (name, year, month, day), comma-separated, each line ending in CR LF, the texts in code page
// 932. The records go in store order: page A rows 1-5, then page B rows 1-5.
//
// The writer quotes every field and escapes nothing. The reader takes what other writers may
// have left too: fields are read one after another, not bound to lines, so a line with three or
// five fields shifts every later record.
//   - Spaces (byte 32 only; a tab is data) before a field are skipped.
//   - A field that starts with a double quote runs to the next double quote or line end. After a
//     closing quote, spaces are skipped and the next byte, whatever it is, ends the field and is
//     consumed (a line end counts as one byte here).
//   - Any other field runs to the first comma, colon or line end, which is consumed; spaces at its
//     end are removed. So a line with nothing on it is one empty field.
//   - A line end is CR LF or a CR alone. An LF alone is a line end too, so that a file saved by
//     a Unix editor loads line by line; this program never writes one.
//   - A Ctrl-Z (byte 26) as the very last byte ends the data; anywhere else it is data.
//   - The end of the data ends the field being read: an unclosed quote, no byte after a closing
//     quote, a last line without CR LF are all fine. But a field that would start with nothing
//     left (only spaces, or nothing at all) is a failure.
//   - Bytes after the fortieth field are never looked at.
// None of the separators (" , : space CR LF) can be the second byte of a code page 932
// character, so the bytes can be cut up before they are decoded.
//
// What is saved loads back as the same records. A field cannot hold a double quote or a line
// end, so the records never hold one either: a loaded double quote (an unquoted field of a foreign
// file can give one) becomes core::kQuoteStandIn, as a typed one does, and a text keeps what comes
// before its first line end. A field that the user did not change is written back in the bytes it
// was loaded with, even where code page 932 has a second code for the same characters.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/state.h"
#include "records/record_fields.h"

namespace tavimo::records {

// The forty fields' bytes as the reader above cuts them, or nothing when the data ends before
// the fortieth field starts. Safe on any bytes.
std::optional<DataFields> readDataFields(std::string_view bytes);

// Whether the start of a file settles all forty fields: more bytes after it could change none of
// them. A load need read no further.
bool fieldsSettledBy(std::string_view start);

// What a field can hold of a text: the text before its first line end, with core::kQuoteStandIn
// for each double quote.
std::string storableText(std::string_view text);

// Whether a field's bytes still read as `text` made storable: a save then writes them as they
// are rather than encoding the text anew.
bool stillReadsAs(std::string_view bytes, std::string_view text);

// The ten records of the forty fields: each decoded from code page 932 (a byte that starts no
// character is kept so that the save writes it back unchanged), then made storable.
core::RecordStore decodeRecords(const DataFields& fields);
// One of them, record `record` (0 to 9).
core::BirthdayRecord decodeRecord(const DataFields& fields, std::size_t record);

// readDataFields, then decodeRecords.
std::optional<core::RecordStore> parseDataFile(std::string_view bytes);

// The file's exact bytes. Each field is written as the bytes it was loaded with (`asLoaded`)
// while they still read as its text (stillReadsAs), and in code page 932 otherwise. Throws
// platform::RuntimeError when a text has no code page 932 form.
std::string formatDataFile(const core::RecordStore& records, const DataFields& asLoaded = {});

}  // namespace tavimo::records
