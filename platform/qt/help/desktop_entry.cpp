/*
 * Finds a viewer's desktop entry and turns its Exec line into a command for one document. The
 * entry's text passes through two layers in a fixed order: entryKeys undoes the key file's
 * escapes, then splitExec undoes the quoting. viewerCommand expands field codes only after that
 * split, so what a code inserts is not split again. A result without a value means that this entry
 * cannot be used.
 */
#include "platform/qt/help/desktop_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <map>

namespace tavimo::platform::qt {

namespace {

QStringList dataFolders() {
  QString home = qEnvironmentVariable("XDG_DATA_HOME");
  // A variable that is set but empty counts as unset, here and for the list below. The user's
  // folder goes first, so an entry there wins over a system one of the same name.
  if (home.isEmpty()) home = QDir::homePath() + QStringLiteral("/.local/share");
  QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
  if (dirs.isEmpty()) dirs = QStringLiteral("/usr/local/share:/usr/share");
  return QStringList{home} + dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// A key file's value with its escapes undone: \s \n \t \r \\.
QString unescapeValue(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    // An unknown escape keeps its backslash, because splitExec may still need it: \" passes
    // through here unchanged and becomes a plain quote there. Four backslashes inside quotes
    // become two here and one there.
    const QChar next = value[++i];
    if (next == QLatin1Char('s'))
      out += QLatin1Char(' ');
    else if (next == QLatin1Char('n'))
      out += QLatin1Char('\n');
    else if (next == QLatin1Char('t'))
      out += QLatin1Char('\t');
    else if (next == QLatin1Char('r'))
      out += QLatin1Char('\r');
    else if (next == QLatin1Char('\\'))
      out += QLatin1Char('\\');
    else
      out += QLatin1Char('\\') + QString(next);
  }
  return out;
}

// The unlocalised keys of the [Desktop Entry] group.
std::map<QString, QString> entryKeys(const QString& entry) {
  std::map<QString, QString> keys;
  QString text = entry;
  QTextStream lines(&text);
  bool inGroup = false;
  for (QString line; lines.readLineInto(&line);) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    if (line.startsWith(QLatin1Char('['))) {
      // Any other group header switches reading off again, so the keys of action groups do not mix
      // with the entry's own.
      inGroup = line == QStringLiteral("[Desktop Entry]");
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Passes over lines outside the group, lines without an equals sign and lines with nothing
    // before it.
    if (!inGroup || equals <= 0) continue;
    const QString key = line.left(equals).trimmed();
    if (key.contains(QLatin1Char('['))) continue;  // Name[ja]: a translation
    // emplace keeps the first value when a key is repeated. The value is trimmed before its
    // escapes are undone, so a space written as \s at either end survives.
    keys.emplace(key, unescapeValue(line.mid(equals + 1).trimmed()));
  }
  return keys;
}

// The Exec line's arguments: separated by spaces, an argument in double quotes may hold spaces,
// and in it \" \` \$ \\ stand for the character. Each argument is kept with whether it was quoted
// (a field code counts only outside quotes). Nothing for an unclosed quote.
struct Argument {
  QString text;
  bool quoted = false;
};
std::optional<std::vector<Argument>> splitExec(const QString& exec) {
  std::vector<Argument> args;
  Argument current;
  bool inArgument = false, inQuotes = false;
  for (qsizetype i = 0; i < exec.size(); ++i) {
    const QChar c = exec[i];
    if (inQuotes) {
      if (c == QLatin1Char('"')) {
        // The closing quote does not end the argument; a space, a tab or the end of the line does.
        // So a"b c"d is the single argument ab cd.
        inQuotes = false;
      } else if (c == QLatin1Char('\\') && i + 1 < exec.size()) {
        current.text += exec[++i];
      } else {
        current.text += c;
      }
    } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
      // The exchange clears both the text and the quoted mark for the next argument. Runs of
      // spaces add nothing, because inArgument is already false.
      if (inArgument) args.push_back(std::exchange(current, {}));
      inArgument = false;
    } else if (c == QLatin1Char('"')) {
      // Setting inArgument here lets an empty pair of quotes count as an empty argument.
      inQuotes = inArgument = current.quoted = true;
    } else {
      current.text += c;
      inArgument = true;
    }
  }
  if (inQuotes) return std::nullopt;
  if (inArgument) args.push_back(current);
  return args;
}

}  // namespace

std::optional<QString> findDesktopEntry(const QString& id) {
  QStringList names{id};
  // Only the first dash is tried as a folder: a-b-c.desktop is also looked for as a/b-c.desktop.
  // Both names are tried in one folder before the next folder.
  if (const qsizetype dash = id.indexOf(QLatin1Char('-')); dash > 0)
    names << id.left(dash) + QLatin1Char('/') + id.mid(dash + 1);
  for (const QString& folder : dataFolders())
    for (const QString& name : names) {
      const QFileInfo file(folder + QStringLiteral("/applications/") + name);
      if (file.isFile() && file.isReadable()) return file.absoluteFilePath();
    }
  return std::nullopt;
}

std::optional<QStringList> viewerCommand(const QString& entry, const QString& entryPath,
                                         const QString& document) {
  const auto keys = entryKeys(entry);
  // A missing key reads as an empty string, so the checks below treat absent and empty alike.
  const auto value = [&](const char* key) {
    const auto it = keys.find(QString::fromLatin1(key));
    return it == keys.end() ? QString() : it->second;
  };
  if (value("Hidden") == QStringLiteral("true")) return std::nullopt;
  if (const QString tryExec = value("TryExec");
      !tryExec.isEmpty() && QStandardPaths::findExecutable(tryExec).isEmpty())
    return std::nullopt;
  const auto args = splitExec(value("Exec"));
  if (!args || args->empty()) return std::nullopt;

  QStringList command;
  bool documentGiven = false;
  for (const Argument& arg : *args) {
    if (arg.quoted) {
      command << arg.text;
      continue;
    }
    if (arg.text == QStringLiteral("%i")) {  // the one code that gives two arguments
      if (!value("Icon").isEmpty()) command << QStringLiteral("--icon") << value("Icon");
      continue;
    }
    QString out;
    // Stays true while the argument holds nothing but codes. If they all expand to nothing, the
    // argument is dropped: %d vanishes, while --x=%d stays as --x=.
    bool onlyCodes = true;
    for (qsizetype i = 0; i < arg.text.size(); ++i) {
      // A percent sign at the end of an argument has no code after it and is kept as text.
      if (arg.text[i] != QLatin1Char('%') || i + 1 == arg.text.size()) {
        out += arg.text[i];
        onlyCodes = false;
        continue;
      }
      const char code = arg.text[++i].toLatin1();
      if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
        // The document goes into the argument as it was given, so a path with spaces remains one
        // argument, and --file=%f works too.
        out += document;
        documentGiven = true;
      } else if (code == 'c') {
        out += value("Name");
      } else if (code == 'k') {
        out += entryPath;
      } else if (code == '%') {
        out += QLatin1Char('%');
        onlyCodes = false;
      }  // %d %D %n %N %v %m and unknown codes: dropped
    }
    if (!out.isEmpty() || !onlyCodes) command << out;
  }
  // Must come before the document is added; otherwise a line of dropped codes alone would make the
  // document the program.
  if (command.isEmpty()) return std::nullopt;
  if (!documentGiven) command << document;
  const QString program = QStandardPaths::findExecutable(command.front());
  if (program.isEmpty()) return std::nullopt;
  command.front() = program;
  return command;
}

}  // namespace tavimo::platform::qt
