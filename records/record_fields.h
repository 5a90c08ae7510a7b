#pragma once
// A record's four fields as the data file holds them: name, year, month, day, four to a record,
// the records in store order.

#include <array>
#include <cstddef>
#include <string>
#include <tuple>

#include "core/state.h"

namespace tavimo::records {

inline constexpr std::size_t kRecordCount = std::tuple_size_v<core::RecordStore>;
inline constexpr std::size_t kFieldsPerRecord = 4;
inline constexpr std::size_t kFieldCount = kRecordCount * kFieldsPerRecord;

// The texts of a record in the order of its fields: record.*kRecordFields[k] is field k.
inline constexpr std::array<std::string core::BirthdayRecord::*, kFieldsPerRecord> kRecordFields = {
    &core::BirthdayRecord::name, &core::BirthdayRecord::year, &core::BirthdayRecord::month,
    &core::BirthdayRecord::day};

// The bytes of the ten records' forty fields, field k of record i at fieldIndex(i, k).
using DataFields = std::array<std::string, kFieldCount>;

constexpr std::size_t fieldIndex(std::size_t record, std::size_t field) {
  return kFieldsPerRecord * record + field;
}

}  // namespace tavimo::records
