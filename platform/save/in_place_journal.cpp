/*
 * Turns a journal into bytes and back, and handles its life on the disk around a write in place.
 * writeJournal runs before the target is touched, removeJournal once the write is done, and
 * replayJournal deals with a journal that is still there later. Writing and replaying both derive
 * the journal's name from the target's path, so a later run finds it without being told where it
 * is. The stored parts carry no names, so encodeJournal and decodeJournal must keep the same
 * order.
 */
#include "platform/save/in_place_journal.h"

#include "platform/errors.h"
#include "platform/save/sha256.h"
#include "platform/save/write_in_place.h"

namespace tavimo::platform {

namespace {

constexpr std::string_view kHeading = "tavimo in-place journal 1\n";
constexpr std::size_t kNumberSize = 8;
constexpr std::size_t kDigestSize = std::tuple_size_v<Sha256Digest>;

// Lowest byte first whatever the machine's own order, as number() reads it back: 258 becomes 02 01
// and six zero bytes.
void putNumber(std::string& out, std::uint64_t value) {
  for (std::size_t i = 0; i < kNumberSize; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads the journal's parts in order; every read fails once the bytes run out.
class JournalReader {
 public:
  explicit JournalReader(std::string_view bytes) : rest_(bytes) {}
  std::optional<std::string_view> take(std::uint64_t length) {
    // The full 64-bit length is compared before anything is cut, so a huge length in damaged bytes
    // is refused here instead of reaching past the end.
    if (length > rest_.size()) return std::nullopt;
    const std::string_view out = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return out;
  }
  std::optional<std::uint64_t> number() {
    const auto bytes = take(kNumberSize);
    if (!bytes) return std::nullopt;
    std::uint64_t value = 0;
    // Each byte goes through unsigned char because a plain char of 0x80 or more may be negative
    // and would set the higher bits as well.
    for (std::size_t i = 0; i < kNumberSize; ++i)
      value |= std::uint64_t{static_cast<unsigned char>((*bytes)[i])} << (8 * i);
    return value;
  }
  std::optional<std::string_view> sized() {
    const auto length = number();
    return length ? take(*length) : std::nullopt;
  }
  bool atEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// The view points into the digest, which must outlive it; a temporary lasts until the end of the
// full expression that uses it.
std::string_view digestBytes(const Sha256Digest& digest) {
  return {reinterpret_cast<const char*>(digest.data()), digest.size()};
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

}  // namespace

std::string encodeJournal(const InPlaceJournal& journal) {
  std::string out(kHeading);
  putNumber(out, journal.target.size());
  out += journal.target;
  putNumber(out, journal.identity.device);
  putNumber(out, journal.identity.inode);
  putNumber(out, journal.bytes.size());
  out += journal.bytes;
  // The digest is taken before it is appended, so it covers the heading and the lengths as well as
  // the contents.
  out += digestBytes(sha256(out));
  return out;
}

std::optional<InPlaceJournal> decodeJournal(std::string_view stored) {
  // Keeps the subtraction below from wrapping round: the heading's 26 bytes and the digest's 32
  // make 58 at least.
  if (stored.size() < kHeading.size() + kDigestSize) return std::nullopt;
  const std::string_view body = stored.substr(0, stored.size() - kDigestSize);
  if (digestBytes(sha256(body)) != stored.substr(body.size())) return std::nullopt;
  JournalReader reader(body);
  if (reader.take(kHeading.size()) != kHeading) return std::nullopt;
  const auto target = reader.sized();
  const auto device = reader.number();
  const auto inode = reader.number();
  const auto bytes = reader.sized();
  // A failed read does not stop the later ones, which may then pick up the wrong bytes, so the
  // parts count only when all were read and nothing is left over.
  if (!target || !device || !inode || !bytes || !reader.atEnd()) return std::nullopt;
  // The regular flag is not stored; writeJournal makes journals for regular files only, so it is
  // true here.
  return InPlaceJournal{std::string(*target), {*device, *inode, true}, std::string(*bytes)};
}

std::string journalPathFor(Files& files, const std::string& target) {
  const std::string stateHome = files.userStateHome();
  if (stateHome.empty()) return "";
  const Sha256Digest digest = sha256(files.absolutePath(target));
  // 128 bits of the hash: no two paths share a journal.
  return stateHome + "/tavimo/in-place-" + hex(digestBytes(digest).substr(0, 16)) + ".journal";
}

std::optional<std::string> writeJournal(Files& files, const std::string& target,
                                        std::string_view bytes) {
  const FileIdentity identity = files.identify(target);
  if (!identity.regular) return std::nullopt;
  const std::string path = journalPathFor(files, target);
  if (path.empty())
    throw RuntimeError("no state folder to keep the journal of a write in place of " + target);
  files.makeFolders(path.substr(0, path.rfind('/')));
  try {
    files.removeLeftovers(path);
  } catch (const RuntimeError&) {
    // Leftovers only take room.
  }

  OutputFile file = files.createPrivate(path);
  try {
    files.write(file, encodeJournal({files.absolutePath(target), identity, std::string(bytes)}));
    files.flush(file);
    files.close(file);
    // The journal gets its final name only after its content is flushed, so a kill before this
    // leaves no half-written journal at the path.
    files.rename(file, path);
  } catch (...) {
    try {
      files.remove(file);
    } catch (const RuntimeError&) {
      // Left for the next journal's leftovers.
    }
    throw;
  }
  // The file is written in place only once the journal's name is on the disk too.
  try {
    files.flushFolder(path);
  } catch (...) {
    // The throw tells the caller not to start writing; a journal left behind would put the bytes
    // of that failed save into the target at the next replay.
    try {
      files.removeFile(path);
    } catch (const RuntimeError&) {
    }
    throw;
  }
  return path;
}

void removeJournal(Files& files, const std::string& journalPath) {
  files.removeFile(journalPath);
  // Should the removal not reach the disk, the journal comes back holding what the file holds.
  try {
    files.flushFolder(journalPath);
  } catch (const RuntimeError&) {
  }
}

void replayJournal(Files& files, const std::string& target) {
  const std::string path = journalPathFor(files, target);
  if (path.empty() || !files.exists(path)) return;
  std::string stored;
  files.readChunks(path, [&](std::string_view chunk) {
    stored.append(chunk);
    return true;
  });
  const auto journal = decodeJournal(stored);
  // A file at the path that is not the one the journal was written for (a new inode: the file
  // was replaced or removed since) keeps what it holds.
  if (journal && journal->target == files.absolutePath(target) &&
      files.identify(target) == journal->identity)
    writeInPlace(files, target, journal->bytes);
  // Reached when the journal has been written out or cannot be used; a throw from writeInPlace
  // skips this, so the journal stays for another try.
  removeJournal(files, path);
}

}  // namespace tavimo::platform
