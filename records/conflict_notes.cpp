/*
 * Keeps the digests of overridden record versions in one small binary state file, sealed by a
 * checksum. Writing runs from encode to writeOwnStateFile, reading from readOwnStateFile to
 * decode, and both take their path from conflictNotesPathFor. A RuntimeError stops at the read and
 * write functions, so callers see empty notes instead of a failure.
 */
#include "records/conflict_notes.h"

#include <algorithm>
#include <string_view>

#include "platform/errors.h"
#include "platform/save/in_place_journal.h"

namespace tavimo::records {

namespace {

constexpr std::string_view kHeading = "tavimo conflict notes 1\n";
constexpr std::size_t kDigestSize = std::tuple_size_v<platform::Sha256Digest>;
// The heading, a count, up to ten records each with its checksum, the checksum of it all.
constexpr std::size_t kMostBytes =
    kHeading.size() + 1 + kRecordCount * (1 + kDigestSize) + kDigestSize;

// The view borrows the digest's memory; a temporary digest lasts only to the end of the full
// expression that uses it.
std::string_view bytesOf(const platform::Sha256Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// The caller must pass at least kDigestSize bytes, as the copy checks no length.
platform::Sha256Digest digestAt(std::string_view bytes) {
  platform::Sha256Digest out{};
  std::copy(bytes.begin(), bytes.begin() + kDigestSize, out.begin());
  return out;
}

std::string encode(const ConflictNotes& notes) {
  std::string out(kHeading);
  const auto count =
      std::count_if(notes.begin(), notes.end(), [](auto& n) { return n.has_value(); });
  out += static_cast<char>(count);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (!notes[i]) continue;
    out += static_cast<char>(i);
    out += bytesOf(*notes[i]);
  }
  // The checksum covers the heading, count and entries before it. Two notes give 24 + 1 + 2 * 33 +
  // 32 = 123 bytes.
  out += bytesOf(platform::sha256(out));
  return out;
}

std::optional<ConflictNotes> decode(std::string_view stored) {
  // Must come first: on shorter input the subtraction below would wrap around and the count byte
  // might not exist. A file with no notes passes at exactly 57 bytes.
  if (stored.size() < kHeading.size() + 1 + kDigestSize) return std::nullopt;
  const std::string_view body = stored.substr(0, stored.size() - kDigestSize);
  if (bytesOf(platform::sha256(body)) != stored.substr(body.size())) return std::nullopt;
  if (body.substr(0, kHeading.size()) != kHeading) return std::nullopt;
  const auto count = static_cast<unsigned char>(body[kHeading.size()]);
  std::string_view rest = body.substr(kHeading.size() + 1);
  // The exact size lets the loop take whole 33-byte entries and never read past the end: a count
  // of 2 needs 66 bytes.
  if (count > kRecordCount || rest.size() != count * (1 + kDigestSize)) return std::nullopt;
  ConflictNotes notes;
  for (; !rest.empty(); rest.remove_prefix(1 + kDigestSize)) {
    const auto record = static_cast<unsigned char>(rest[0]);
    // The index comes from the file, so it is checked before it selects an array slot.
    if (record >= kRecordCount) return std::nullopt;
    notes[record] = digestAt(rest.substr(1));
  }
  return notes;
}

}  // namespace

platform::Sha256Digest recordDigest(const DataFields& fields, std::size_t record) {
  platform::Sha256 hash;
  for (std::size_t k = 0; k < kFieldsPerRecord; ++k) {
    const std::string& field = fields[fieldIndex(record, k)];
    // Each field with its length first, so that no two records give the same bytes.
    const std::string length = std::to_string(field.size()) + ":";
    // Fields "ab", "c" hash as "2:ab1:c", but "a", "bc" as "1:a2:bc".
    hash.add(length);
    hash.add(field);
  }
  return hash.finish();
}

std::string conflictNotesPathFor(platform::Files& files, const std::string& target) {
  const std::string path = platform::stateFilePathFor(files, target, "conflicts");
  // An empty path stays empty, since adding the suffix would turn "no state folder" into a file
  // name.
  return path.empty() ? path : path + ".notes";
}

ConflictNotes readConflictNotes(platform::Files& files, const std::string& target) {
  try {
    const std::string path = conflictNotesPathFor(files, target);
    if (path.empty()) return {};
    const auto stored = files.readOwnStateFile(path, kMostBytes + 1, std::nullopt);
    if (!stored) return {};
    return decode(*stored).value_or(ConflictNotes{});
  } catch (const platform::RuntimeError&) {
    return {};
  }
}

void writeConflictNotes(platform::Files& files, const std::string& target,
                        const ConflictNotes& notes) {
  try {
    const std::string path = conflictNotesPathFor(files, target);
    if (path.empty()) return;
    // Notes of none are written too: the file is only ever changed through a folder the user's
    // own checks passed.
    platform::writeOwnStateFile(files, path, encode(notes), std::nullopt);
  } catch (const platform::RuntimeError&) {
    // The records are saved; the other copy is then not told.
  }
}

}  // namespace tavimo::records
