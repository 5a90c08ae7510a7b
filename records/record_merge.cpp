// The merge of this copy's records with the file's, record by record.

#include "records/record_merge.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/text/cp932.h"

namespace tavimo::records {

namespace {

constexpr std::size_t kFieldsPerRecord = 4;

std::array<std::string_view, kFieldsPerRecord> textsOf(const core::BirthdayRecord& r) {
  return {r.name, r.year, r.month, r.day};
}

bool readsAs(const std::string& bytes, std::string_view text) {
  return platform::cp932::decode(bytes) == storableText(text);
}

}  // namespace

MergedRecords mergeRecords(const core::RecordStore& mine, const DataFields& lastLoaded,
                           const std::optional<DataFields>& fileNow) {
  if (!fileNow) return {mine, lastLoaded, {}};
  const core::RecordStore baseline = decodeRecords(lastLoaded);
  const core::RecordStore theirs = decodeRecords(*fileNow);
  MergedRecords merged{theirs, *fileNow, {}};
  for (std::size_t i = 0; i < mine.size(); ++i) {
    if (mine[i] == baseline[i]) continue;  // the file's version, in its bytes
    merged.records[i] = mine[i];
    if (theirs[i] != baseline[i] && theirs[i] != mine[i]) merged.overridden.push_back(i);
    // A field of this copy's record keeps the bytes it has in the file, or else those it was
    // loaded with, when they read as its text: only what changed is encoded anew.
    const auto texts = textsOf(mine[i]);
    for (std::size_t k = 0; k < kFieldsPerRecord; ++k) {
      const std::size_t f = kFieldsPerRecord * i + k;
      if (!readsAs((*fileNow)[f], texts[k])) merged.bytesToKeep[f] = lastLoaded[f];
    }
  }
  return merged;
}

}  // namespace tavimo::records
