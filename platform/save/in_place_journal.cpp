#include "platform/save/in_place_journal.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/save/write_in_place.h"

namespace tavimo::platform {

namespace {

constexpr std::string_view kHeading = "tavimo in-place journal 2\n";
constexpr std::size_t kNumberSize = 8;
constexpr std::size_t kDigestSize = std::tuple_size_v<Sha256Digest>;
// The longest path a journal names (PATH_MAX), and so the longest heading.
constexpr std::size_t kMaxPath = 4096;
constexpr std::size_t kFixedHeading = kHeading.size() + kNumberSize +    // the path's length
                                      9 * kNumberSize +                  // identity, length, time
                                      2 * (kNumberSize + kDigestSize) +  // new and old bytes
                                      kDigestSize;                       // the heading's own
constexpr std::size_t kHeadingLimit = kFixedHeading + kMaxPath;

constexpr std::uint64_t kRegular = 1, kHasGeneration = 2, kHasBirth = 4;  // the identity's flags

// Lowest byte first whatever the machine's own order, as number() reads it back: 258 becomes 02 01
// and six zero bytes.
void putNumber(std::string& out, std::uint64_t value) {
  for (std::size_t i = 0; i < kNumberSize; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The view points into the digest, which must outlive it; a temporary lasts until the end of the
// full expression that uses it.
std::string_view digestBytes(const Sha256Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
}

// Reads the journal's parts in order; every read fails once the bytes run out.
class JournalReader {
 public:
  explicit JournalReader(std::string_view bytes) : rest_(bytes) {}
  std::optional<std::string_view> take(std::uint64_t length) {
    if (length > rest_.size()) return std::nullopt;
    const std::string_view out = rest_.substr(0, length);
    rest_.remove_prefix(length);
    read_ += length;
    return out;
  }
  std::optional<std::uint64_t> number() {
    const auto bytes = take(kNumberSize);
    if (!bytes) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < kNumberSize; ++i)
      value |= std::uint64_t{static_cast<unsigned char>((*bytes)[i])} << (8 * i);
    return value;
  }
  std::optional<Sha256Digest> digest() {
    const auto bytes = take(kDigestSize);
    if (!bytes) return std::nullopt;
    Sha256Digest out{};
    std::copy(bytes->begin(), bytes->end(), out.begin());
    return out;
  }
  std::size_t read() const { return read_; }

 private:
  std::string_view rest_;
  std::size_t read_ = 0;
};

// The heading of a journal, which tells how long the rest is and what it must hash to.
struct Heading {
  std::string target;
  FileState before;
  std::uint64_t newSize = 0;
  Sha256Digest newDigest{};
  std::uint64_t oldSize = 0;
  Sha256Digest oldDigest{};
  std::size_t length = 0;  // of the heading itself

  std::uint64_t wholeSize() const { return length + newSize + oldSize; }
};

std::string encodeHeading(const InPlaceJournal& journal) {
  std::string out(kHeading);
  putNumber(out, journal.target.size());
  out += journal.target;
  const FileIdentity& id = journal.before.identity;
  putNumber(out, id.device);
  putNumber(out, id.inode);
  putNumber(out, (id.regular ? kRegular : 0U) | (id.hasGeneration ? kHasGeneration : 0U) |
                     (id.hasBirth ? kHasBirth : 0U));
  putNumber(out, id.generation);
  putNumber(out, static_cast<std::uint64_t>(id.birth));
  putNumber(out, journal.before.size);
  putNumber(out, static_cast<std::uint64_t>(journal.before.changed));
  putNumber(out, 0);  // room for what a later heading may need
  putNumber(out, 0);
  putNumber(out, journal.bytes.size());
  out += digestBytes(sha256(journal.bytes));
  putNumber(out, journal.oldBytes.size());
  out += digestBytes(sha256(journal.oldBytes));
  out += digestBytes(sha256(out));
  return out;
}

std::optional<Heading> decodeHeading(std::string_view stored) {
  JournalReader reader(stored);
  if (reader.take(kHeading.size()) != kHeading) return std::nullopt;
  const auto pathSize = reader.number();
  if (!pathSize || *pathSize > kMaxPath) return std::nullopt;
  const auto target = reader.take(*pathSize);
  std::optional<std::uint64_t> numbers[9];
  // By index: GCC 12 at -O3 (the benchmarks' Release build) takes the range loop for a write
  // past the array's end (-Wstringop-overflow).
  for (std::size_t i = 0; i < std::size(numbers); ++i) numbers[i] = reader.number();
  const auto newSize = reader.number();
  const auto newDigest = reader.digest();
  const auto oldSize = reader.number();
  const auto oldDigest = reader.digest();
  const std::size_t length = reader.read() + kDigestSize;
  const auto ownDigest = reader.digest();
  if (!target || !newSize || !newDigest || !oldSize || !oldDigest || !ownDigest)
    return std::nullopt;
  for (const auto& n : numbers)
    if (!n) return std::nullopt;
  if (sha256(stored.substr(0, length - kDigestSize)) != *ownDigest) return std::nullopt;
  Heading h;
  h.target = std::string(*target);
  FileIdentity& id = h.before.identity;
  id.device = *numbers[0];
  id.inode = *numbers[1];
  id.regular = (*numbers[2] & kRegular) != 0;
  id.hasGeneration = (*numbers[2] & kHasGeneration) != 0;
  id.hasBirth = (*numbers[2] & kHasBirth) != 0;
  id.generation = *numbers[3];
  id.birth = static_cast<std::int64_t>(*numbers[4]);
  h.before.size = *numbers[5];
  h.before.changed = static_cast<std::int64_t>(*numbers[6]);
  h.newSize = *newSize;
  h.newDigest = *newDigest;
  h.oldSize = *oldSize;
  h.oldDigest = *oldDigest;
  h.length = length;
  return h;
}

// The new bytes, and the old ones when asked for, from a whole journal whose checksums hold.
struct Body {
  std::string_view bytes, oldBytes;
};
std::optional<Body> bodyOf(const Heading& h, std::string_view stored, bool withOld) {
  const std::uint64_t needed = h.length + h.newSize + (withOld ? h.oldSize : 0);
  if (stored.size() != needed) return std::nullopt;
  Body body{stored.substr(h.length, h.newSize), {}};
  if (sha256(body.bytes) != h.newDigest) return std::nullopt;
  if (withOld) {
    body.oldBytes = stored.substr(h.length + h.newSize);
    if (sha256(body.oldBytes) != h.oldDigest) return std::nullopt;
  }
  return body;
}

std::string hex(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
  }
  return out;
}

std::string readWhole(Files& files, const std::string& path) {
  std::string out;
  files.readChunks(path, [&](std::string_view chunk) {
    out.append(chunk);
    return true;
  });
  return out;
}

// Whether `now` is what a write in place of `bytes` over `old` can have left, and nothing else
// can: as long as the longer of the two (the write first makes the file that long), each byte the
// new one or the old one at its place (nothing, beyond the old end), whatever pages of the write
// a power cut kept.
bool tornBetween(std::string_view now, std::string_view old, std::string_view bytes) {
  if (now.size() != std::max(old.size(), bytes.size())) return false;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const bool asNew = i < bytes.size() && now[i] == bytes[i];
    const bool asOld = i < old.size() ? now[i] == old[i] : now[i] == '\0';
    if (!asNew && !asOld) return false;
  }
  return true;
}

}  // namespace

std::string encodeJournal(const InPlaceJournal& journal) {
  return encodeHeading(journal) + journal.bytes + journal.oldBytes;
}

std::optional<InPlaceJournal> decodeJournal(std::string_view stored) {
  const auto h = decodeHeading(stored);
  if (!h) return std::nullopt;
  const auto body = bodyOf(*h, stored, true);
  if (!body) return std::nullopt;
  return InPlaceJournal{h->target, h->before, std::string(body->oldBytes),
                        std::string(body->bytes)};
}

namespace {

// The name of one of the program's own files for the file at the path `absolute`, `kind` in it:
// 128 bits of a hash of the path, so that no two paths share one.
std::string stateFileNameFor(const std::string& absolute, std::string_view kind) {
  const Sha256Digest digest = sha256(absolute);
  return std::string(kind) + "-" + hex(digestBytes(digest).substr(0, 16));
}

std::string journalNameFor(const std::string& absolute) {
  return stateFileNameFor(absolute, "in-place") + ".journal";
}

}  // namespace

std::string stateFilePathFor(Files& files, const std::string& target, std::string_view kind) {
  const std::string stateHome = files.userStateHome();
  if (stateHome.empty()) return "";
  return stateHome + "/tavimo/" + stateFileNameFor(files.absolutePath(target), kind);
}

std::vector<JournalPlace> journalPlacesFor(Files& files, const std::string& target) {
  std::vector<JournalPlace> places;
  const std::string absolute = files.absolutePath(target);
  for (const StateHome& home : files.stateHomesFor(target))
    places.push_back({home.folder + "/tavimo/" + journalNameFor(absolute), home.owner});
  return places;
}

std::string journalPathFor(Files& files, const std::string& target) {
  const auto places = journalPlacesFor(files, target);
  return places.empty() ? "" : places.front().path;
}

void writeOwnStateFile(Files& files, const std::string& path, std::string_view bytes,
                       StateOwner owner) {
  files.makeStateFolder(path.substr(0, path.rfind('/')), owner);
  try {
    files.removeLeftovers(path);
  } catch (const RuntimeError&) {
    // Leftovers only take room.
  }
  OutputFile file = files.createPrivate(path, owner);
  try {
    files.write(file, bytes);
    files.flush(file);
    files.close(file);
    files.rename(file, path);
  } catch (...) {
    try {
      files.remove(file);
    } catch (const RuntimeError&) {
      // Left for the next file's leftovers.
    }
    throw;
  }
  // Done only once the name is on the disk too.
  try {
    files.flushFolder(path);
  } catch (...) {
    try {
      files.removeFile(path);
    } catch (const RuntimeError&) {
    }
    throw;
  }
}

std::optional<std::string> writeJournal(Files& files, const std::string& target,
                                        std::string_view bytes) {
  const FileState before = files.fileState(target);
  if (!before.identity.regular) return std::nullopt;
  const auto places = journalPlacesFor(files, target);
  if (places.empty())
    throw RuntimeError("no state folder to keep the journal of a write in place of " + target);
  const std::string absolute = files.absolutePath(target);
  if (absolute.size() > kMaxPath) throw RuntimeError("a path too long for a journal: " + target);
  // The old bytes as they are in the state just taken: a file that changed while it was read
  // (another program writing it) has no state to record.
  std::string oldBytes = readWhole(files, target);
  if (files.fileState(target) != before || oldBytes.size() != before.size)
    throw RuntimeError("the file changed while its journal was written: " + target);
  const std::string journal =
      encodeJournal({absolute, before, std::move(oldBytes), std::string(bytes)});
  // The first place that takes it: the owner's folder may be out of root's reach (a home on a
  // network file system), and root's own then serves as before.
  for (std::size_t i = 0;; ++i) {
    try {
      writeOwnStateFile(files, places[i].path, journal, places[i].owner);
      return places[i].path;
    } catch (const RuntimeError&) {
      if (i + 1 == places.size()) throw;
    }
  }
}

void removeJournal(Files& files, const std::string& journalPath) {
  files.removeFile(journalPath);
  // Should the removal not reach the disk, the journal comes back, and is then found to be done.
  try {
    files.flushFolder(journalPath);
  } catch (const RuntimeError&) {
  }
}

namespace {

// replayJournal for the journal at one place.
void replayJournalAt(Files& files, const std::string& target, const JournalPlace& place) {
  const std::string& path = place.path;
  const auto start = files.readOwnStateFile(path, kHeadingLimit, place.owner);
  if (!start) return;  // none, or none to trust
  const auto h = decodeHeading(*start);
  // A file at the path that is not the one the journal was written for (another inode, or a new
  // file under a freed inode number: the file was replaced or removed since) keeps what it holds.
  const FileState now = files.fileState(target);
  if (!h || h->target != files.absolutePath(target) || now.identity != h->before.identity) {
    removeJournal(files, path);
    return;
  }
  const std::string current = readWhole(files, target);
  const Sha256Digest currentDigest = sha256(current);
  const auto readBody = [&](bool withOld) -> std::optional<std::string> {
    // Never more than a journal of the file as it is now can hold.
    if (h->newSize > current.size() || (withOld && h->oldSize > current.size()))
      return std::nullopt;
    return files.readOwnStateFile(path, h->length + h->newSize + (withOld ? h->oldSize : 0),
                                  place.owner);
  };

  std::optional<std::string> stored;
  std::optional<Body> body;
  if (current.size() == h->newSize && currentDigest == h->newDigest) {
    // Written whole, perhaps not yet flushed: flushed now, with the same bytes.
    writeInPlace(files, target, current);
  } else if (currentDigest == h->oldDigest && current.size() == h->oldSize) {
    // The old bytes: the write had not begun when they still have their change time. Otherwise
    // a save since may have written them again, and they stay.
    if (now.changed == h->before.changed && now.size == h->before.size &&
        (stored = readBody(false)) && (body = bodyOf(*h, *stored, false)))
      writeInPlace(files, target, body->bytes);
  } else if ((stored = readBody(true)) && (body = bodyOf(*h, *stored, true)) &&
             tornBetween(current, body->oldBytes, body->bytes)) {
    writeInPlace(files, target, body->bytes);
  }
  removeJournal(files, path);
}

}  // namespace

void replayJournal(Files& files, const std::string& target) {
  // Each place in turn: a journal replayed makes any other one for the file stale, which is then
  // found so and removed.
  for (const JournalPlace& place : journalPlacesFor(files, target))
    replayJournalAt(files, target, place);
}

}  // namespace tavimo::platform
