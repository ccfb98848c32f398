/*
 * Reads and writes the ingredient database as an XML file. Reading pulls nodes one at a time from
 * libxml2 and hands the date, idmax, group lines and records to a DatabaseSink as they arrive, so
 * a sink may already hold part of a file when a later error throws. LoadDatabaseFile adds a sink
 * that fills one DatabaseContents and returns it only on success. Saving checks the whole database
 * first, builds the document in memory as ISO-8859-1 and passes the finished bytes to an atomic
 * write as its last step.
 */
#include "database/database_file.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/files.h"
#include "platform/text.h"
#include "platform/xml.h"

namespace tz {
namespace {

// The file's element names: file vocabulary, the same whatever the interface language.
namespace database_element {
constexpr const char* kRoot = "tandorix";
constexpr const char* kDate = "datum";
constexpr const char* kIdMax = "idmax";
constexpr const char* kGroups = "gruppen";
constexpr const char* kGroupLine = "inhalt";
constexpr const char* kIngredients = "zutaten";
constexpr const char* kRecord = "index";
}  // namespace database_element

const char* asChars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
const xmlChar* asXml(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// Nodes without a name give null, which matches nothing.
bool nameIs(const xmlChar* name, const char* expected) {
    return name != nullptr && std::strcmp(asChars(name), expected) == 0;
}

// Parser errors end up in the load error the caller shows, never on stderr.
void keepError(void* capture, xmlErrorPtr error) {
    // Warnings are dropped; only errors and fatal errors are recorded.
    if (error != nullptr && error->level >= XML_ERR_ERROR)
        static_cast<XmlErrorCapture*>(capture)->record(error->message ? error->message
                                                                      : "XML-Fehler");
}

// A large record list is touched page by page as it fills; large pages spare
// most of those faults. Only a hint: the kernel may ignore it.
void preferLargePages(std::vector<IngredientRecord>& records) {
    constexpr std::uintptr_t kLarge = 2u << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(records.data());
    const std::uintptr_t end = begin + records.capacity() * sizeof(IngredientRecord);
    // Only whole large pages inside the buffer are advised. A buffer from 5 MiB to 13 MiB starts
    // at 6 after rounding up; the remaining 7 are rounded down to 6, so 6 to 12 is covered.
    const std::uintptr_t first = (begin + kLarge - 1) & ~(kLarge - 1);
    // Written as a sum because first can lie beyond end in a small buffer, where end - first would
    // wrap around. An empty vector fails the test as well.
    if (end > first + kLarge)
        ::madvise(reinterpret_cast<void*>(first), (end - first) & ~(kLarge - 1), MADV_HUGEPAGE);
}

struct ReaderDeleter {
    void operator()(xmlTextReaderPtr r) const { xmlFreeTextReader(r); }
};

// Walks the file with the streaming reader; any parse failure is a load error.
class DatabaseReader {
public:
    // Borrows all three arguments, so they must outlive this object. It serves a single pass
    // through one file, as the reader cannot go back.
    DatabaseReader(xmlTextReaderPtr reader, XmlErrorCapture& capture, const XmlFileSource& source)
        : reader_(reader), capture_(capture), source_(source) {
        // The reader hands out names from its dictionary, so a field name found
        // there compares by address; other spellings fall back to strcmp.
        for (std::size_t i = 0; i < fieldNames_.size(); ++i)
            fieldNames_[i] =
                xmlTextReaderConstString(reader_, asXml(IngredientRecord::kElementNames[i]));
    }

    void read(std::size_t fileSize, DatabaseSink& sink) {
        if (!toRoot()) fail();
        if (!nameIs(xmlTextReaderConstName(reader_), database_element::kRoot)) {
            // A wrong root counts only in a well-formed file.
            drain();
            throw WrongRootError();
        }
        // Called only once the root is known to be right, so a foreign file makes the sink reserve
        // nothing.
        sink.begin(fileSize);
        // An empty root has no end tag event. The sink then gets begin and nothing more.
        if (xmlTextReaderIsEmptyElement(reader_)) {
            drain();
            return;
        }
        // The first section of each kind counts and later ones are skipped. The four may come in
        // any order, and any of them may be missing.
        bool haveDatum = false, haveIdmax = false, haveGruppen = false, haveZutaten = false;
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            // Each branch below leaves the reader at the end of its section, so the loop sees only
            // children of the root, and an end tag at depth 0 is the root's own.
            if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader_) == 0) break;
            refuseEntityElements(type);
            if (type != XML_READER_TYPE_ELEMENT) continue;
            const xmlChar* name = xmlTextReaderConstName(reader_);
            if (!haveDatum && nameIs(name, database_element::kDate)) {
                haveDatum = true;
                std::string text;
                readText(text);
                sink.datum(std::move(text));
            } else if (!haveIdmax && nameIs(name, database_element::kIdMax)) {
                haveIdmax = true;
                std::string text;
                readText(text);
                sink.idmax(std::move(text));
            } else if (!haveGruppen && nameIs(name, database_element::kGroups)) {
                haveGruppen = true;
                readGroups(sink);
            } else if (!haveZutaten && nameIs(name, database_element::kIngredients)) {
                haveZutaten = true;
                readRecords(sink, fileSize);
            } else {
                skip();
            }
        }
        // Content after the root can still make the load fail here, although the sink has received
        // everything by now. A sink must therefore not treat its data as final before read
        // returns.
        drain();
    }

private:
    bool step() {
        // libxml2 gives 1 for a node, 0 at the end of the input and a negative value on an error.
        // Going through step turns each parse error into an exception, so the loops need no checks
        // of their own.
        const int r = xmlTextReaderRead(reader_);
        if (r < 0) fail();
        return r == 1;
    }

    [[noreturn]] void fail() {
        throw DatabaseLoadError(source_.tooLarge() ? tx("Datei zu groß") : capture_.message(""));
    }

    bool toRoot() {
        while (step()) {
            if (xmlTextReaderNodeType(reader_) == XML_READER_TYPE_ELEMENT) return true;
        }
        return false;
    }

    // Where elements are read, an entity that writes out elements (a record, a
    // group line, a field) would be passed over unseen: such a file is refused
    // rather than read short. Text between elements counts for nothing, from an
    // entity as written out.
    void refuseEntityElements(int type) {
        // The parser is not asked to substitute entities, so they arrive as reference nodes. An
        // entity holding a whole record would otherwise look like a single node that is not an
        // element and be missed.
        if (type == XML_READER_TYPE_ENTITY_REFERENCE &&
            entityElements_.writesElements(xmlTextReaderCurrentNode(reader_)))
            throw DatabaseLoadError(tx("Entität mit Elementen"));
    }

    // Reads to the end so that a fault after the part we need still counts.
    void drain() {
        while (step()) {
        }
    }

    // Leaves the reader on the end of the current element.
    void skip() {
        // An empty element has no end tag event; waiting for one would swallow the siblings after
        // it.
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        // The end tag reports the same depth as its start tag, so a nested element of the same
        // name does not end the skip early.
        const int depth = xmlTextReaderDepth(reader_);
        while (step()) {
            if (xmlTextReaderNodeType(reader_) == XML_READER_TYPE_END_ELEMENT &&
                xmlTextReaderDepth(reader_) == depth)
                return;
        }
    }

    // The text content of the current element: its text and CDATA, nested
    // elements included; blanks by the rule of XmlElement::text.
    void readText(std::string& target) {
        // Leaves target untouched, so callers pass an empty string.
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        text_.start(target);
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            switch (type) {
                case XML_READER_TYPE_TEXT:
                case XML_READER_TYPE_CDATA:
                    if (const xmlChar* v = xmlTextReaderConstValue(reader_))
                        text_.text(asChars(v), false);
                    break;
                case XML_READER_TYPE_WHITESPACE:
                case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                    if (const xmlChar* v = xmlTextReaderConstValue(reader_))
                        text_.text(asChars(v), true);
                    break;
                case XML_READER_TYPE_ELEMENT:
                    // Open and close keep track of nesting. An empty element is closed at once
                    // because no end tag follows; otherwise the end of the outer element would be
                    // taken for an inner one and the reading would run on.
                    text_.open();
                    if (xmlTextReaderIsEmptyElement(reader_)) text_.close();
                    break;
                case XML_READER_TYPE_END_ELEMENT:
                    if (text_.close()) return;
                    break;
                // All texts of the file draw on one budget, so many small expansions count
                // together. When the collector refuses one, the load fails instead of keeping a
                // shortened text.
                case XML_READER_TYPE_ENTITY_REFERENCE:
                    if (!text_.entity(xmlTextReaderCurrentNode(reader_), entityBudget_)) fail();
                    break;
                // Comments and processing instructions add nothing and do not end the text.
                default:
                    break;
            }
        }
    }

    // Every child element counts, whatever its name.
    template <typename Visit>
    void forEachChildElement(Visit visit) {
        // The visit starts on the child's start tag and must read up to its end, as readText and
        // readRecord do. If it stopped halfway, grandchildren would be counted as children.
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        const int depth = xmlTextReaderDepth(reader_);
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader_) == depth) return;
            refuseEntityElements(type);
            if (type == XML_READER_TYPE_ELEMENT) visit();
        }
    }

    void readGroups(DatabaseSink& sink) {
        std::size_t count = 0;
        forEachChildElement([&] {
            // Exactly kMaxDatabaseRecords lines pass; the next one is refused before its text is
            // read.
            if (++count > kMaxDatabaseRecords) fail();
            std::string line;
            readText(line);
            sink.group(std::move(line));
        });
    }

    void readRecords(DatabaseSink& sink, std::size_t fileSize) {
        // Often enough for a smooth progress display, rarely enough to cost nothing.
        constexpr unsigned kProgressEvery = 512;
        IngredientRecord record;
        std::size_t count = 0;
        forEachChildElement([&] {
            // Checked as they come, so a file of countless empty records stops early.
            if (count >= kMaxDatabaseRecords) fail();
            // One record is reused for the whole list. The sink may have moved its strings out or
            // left them as they were, so without clearing, a field missing from this record could
            // show the previous record's value.
            for (std::string& field : record.fields) field.clear();
            readRecord(record);
            sink.record(record);
            if (++count % kProgressEvery == 0) {
                // libxml2 gives a negative value when the position is unknown; it is reported as
                // 0, since the cast would turn it into a huge number.
                const long done = xmlTextReaderByteConsumed(reader_);
                sink.progress(done > 0 ? static_cast<std::size_t>(done) : 0, fileSize);
            }
        });
    }

    void readRecord(IngredientRecord& record) {
        // An empty record element is still delivered and counted, with all fields empty.
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        const int depth = xmlTextReaderDepth(reader_);
        // One bit per field, so field 3 sets the value 8. The field count must not exceed the bits
        // of an unsigned.
        unsigned seen = 0;
        int expected = 0;
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader_) == depth) return;
            refuseEntityElements(type);
            if (type != XML_READER_TYPE_ELEMENT) continue;
            const xmlChar* name = xmlTextReaderConstName(reader_);
            // Fields written in the usual order hit the address comparison each time. After field
            // 4 the guess is 5; if field 7 comes instead, fieldOf finds it by text and the guess
            // becomes 8. After the last field the range test keeps the guess from reading past the
            // array.
            const int field = expected < IngredientRecord::kFieldCount &&
                                      name == fieldNames_[static_cast<std::size_t>(expected)]
                                  ? expected
                                  : fieldOf(name);
            expected = field + 1;
            // Unknown fields and repeats are skipped, so the first value wins. The sign must be
            // tested first, because shifting by -1 is undefined.
            if (field < 0 || (seen & (1u << field)) != 0) {
                skip();
                continue;
            }
            seen |= 1u << field;
            readText(record[field]);
        }
    }

    static int fieldOf(const xmlChar* name) {
        if (name == nullptr) return -1;
        for (int i = 0; i < IngredientRecord::kFieldCount; ++i) {
            if (std::strcmp(asChars(name),
                            IngredientRecord::kElementNames[static_cast<std::size_t>(i)]) == 0)
                return i;
        }
        return -1;
    }

    xmlTextReaderPtr reader_;
    XmlErrorCapture& capture_;
    const XmlFileSource& source_;
    XmlTextCollector text_;
    XmlEntityElements entityElements_;
    // What internal entities may add to the texts of the whole file.
    std::size_t entityBudget_ = kMaxDatabaseBytes;
    std::array<const xmlChar*, IngredientRecord::kFieldCount> fieldNames_{};
};

[[noreturn]] void refuseSave(const std::string& what) {
    throw FileWriteError(txFill(tx("Speicherfehler: %1"), {what}) + "\r\n" +
                         tx("Kein speichern möglich!"));
}

// Everything the reader would refuse, before anything is written.
void checkSavable(const IngredientDatabase& db, const DatabaseSaveBounds& bounds) {
    if (db.records.size() > bounds.records)
        refuseSave(txFill(tx("Die Datenliste hat %1 Datensätze, eine Tandorix-Datei fasst "
                             "höchstens %2."),
                          {std::to_string(db.records.size()), std::to_string(bounds.records)}));
    if (db.groups.size() > bounds.records)
        refuseSave(txFill(tx("Die Gruppenliste hat %1 Zeilen, eine Tandorix-Datei fasst "
                             "höchstens %2."),
                          {std::to_string(db.groups.size()), std::to_string(bounds.records)}));
    // The fault text is a predicate without a subject, which the message completes. Line numbers
    // are given from 1.
    for (std::size_t i = 0; i < db.groups.size(); ++i) {
        if (const std::optional<std::string> fault = databaseTextFault(db.groups[i]))
            refuseSave(txFill(tx("Die Gruppe in Zeile %1 der Gruppenliste %2"),
                              {std::to_string(i + 1), *fault}));
    }
    for (std::size_t r = 0; r < db.records.size(); ++r) {
        for (int f = 0; f < IngredientRecord::kFieldCount; ++f) {
            if (const std::optional<std::string> fault = databaseTextFault(db.records[r][f]))
                refuseSave(txFill(tx("Das Feld \"%1\" in Zeile %2 der Datenliste %3"),
                                  {tx(IngredientRecord::kInputLabels[static_cast<std::size_t>(f)]),
                                   std::to_string(r + 1), *fault}));
        }
    }
}

FileWriteError writeError(const std::string& path) {
    return FileWriteError(txFill(tx("Datei %1 kann nicht erstellt werden"), {path}));
}

// Appends the UTF-8 text as ISO-8859-1 element content: markup characters and
// carriage returns escaped (a raw CR would come back as LF), characters beyond
// Latin-1 as numeric references. Characters XML 1.0 cannot carry at all (C0
// controls other than tab/LF/CR, U+FFFE, U+FFFF) are left out, as written they
// would make the whole file unreadable. False on text that is not UTF-8.
bool appendLatin1Text(std::string& out, std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const e = p + text.size();
    while (p < e) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            switch (c) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '\r':
                    out += "&#13;";
                    break;
                default:
                    if (c >= 0x20 || c == '\t' || c == '\n') out += static_cast<char>(c);
                    break;
            }
            continue;
        }
        int len;
        char32_t cp;
        // Keeps the payload bits of the lead byte. C0 and C1 are not accepted, since they could
        // only start overlong forms.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (e - p < len) return false;
        // Each following byte adds six bits: C3 A4 starts with 3 and becomes 3 * 64 + 36 = 228,
        // the letter ä.
        for (int i = 1; i < len; ++i) {
            if ((p[i] & 0xC0u) != 0x80u) return false;
            cp = (cp << 6) | (p[i] & 0x3Fu);
        }
        p += len;
        // Refuses values written with more bytes than needed: E0 9F BF decodes to 7FF, below the
        // 800 that three bytes must reach. Surrogates and values past 10FFFF are no characters
        // either.
        const char32_t minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        // The first 256 code points are the Latin-1 bytes themselves, so 228 goes out as one byte.
        // The euro sign, 20AC, is written as a reference to 8364.
        if (cp <= 0xFF) {
            out += static_cast<char>(cp);
        } else if (cp != 0xFFFE && cp != 0xFFFF) {
            // The largest code point, 1114111, has seven digits, so the buffer suffices. to_chars
            // adds no terminator, hence the length taken from r.ptr.
            char buf[16];
            const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint32_t>(cp));
            out += "&#";
            out.append(buf, r.ptr);
            out += ';';
        }
    }
    return true;
}

// Collects the document in memory and touches no file. It keeps a reference to the path for error
// messages, so the string must outlive it. Pairing start and end is up to the caller, and names
// are written unescaped.
class DocumentWriter {
public:
    explicit DocumentWriter(const std::string& path) : path_(path) {}

    void start(std::string_view name) {
        out_ += '<';
        out_ += name;
        out_ += '>';
    }
    void end(std::string_view name) {
        out_ += "</";
        out_ += name;
        out_ += '>';
    }
    // name is already in the file's encoding.
    void element(std::string_view name, std::string_view text) {
        start(name);
        if (!appendLatin1Text(out_, text)) throw writeError(path_);
        end(name);
    }
    std::string& bytes() { return out_; }

private:
    const std::string& path_;
    std::string out_;
};

}  // namespace

void ReadDatabaseFile(const std::string& path, DatabaseSink& sink) {
    // Optional so that opening can fail inside the try block, where the error becomes a
    // DatabaseLoadError, while the source lives on outside it.
    std::optional<XmlFileSource> source;
    try {
        source.emplace(path, kMaxDatabaseBytes);
    } catch (const FileReadError& e) {
        throw DatabaseLoadError(e.what());
    }
    // Declared after the source and before the reader. Destruction runs backwards, so the reader
    // goes first, while the capture its handler points to and the source it reads from still
    // exist.
    XmlErrorCapture capture;
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader(
        source->newReader(XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader) throw DatabaseLoadError(capture.message(""));
    xmlTextReaderSetStructuredErrorHandler(reader.get(), keepError, &capture);
    DatabaseReader(reader.get(), capture, *source).read(source->size(), sink);
}

DatabaseContents LoadDatabaseFile(const std::string& path,
                                  const std::function<void(int)>& onProgress) {
    class ContentsSink : public DatabaseSink {
    public:
        ContentsSink(DatabaseContents& out, const std::function<void(int)>& onProgress)
            : out_(out), percent_(onProgress) {}
        void begin(std::size_t fileSize) override {
            // Full records hold some 230 bytes of tags; reserving a little less
            // avoids regrowth without holding much unused space.
            out_.records.reserve(std::min(fileSize / 280, kMaxReservedRecords));
            // Must follow the reserve, because the advice applies to the memory held at this
            // moment. For the reserve, a file of 28,000,000 bytes asks for 100,000 records,
            // subject to the cap.
            preferLargePages(out_.records);
        }
        void datum(std::string&& text) override { out_.datum = std::move(text); }
        void idmax(std::string&& text) override { out_.idmax = std::move(text); }
        void group(std::string&& line) override { out_.groups.push_back(std::move(line)); }
        void record(IngredientRecord& record) override {
            out_.records.push_back(std::move(record));
        }
        void progress(std::size_t done, std::size_t fileSize) override { percent_(done, fileSize); }

    private:
        DatabaseContents& out_;
        PercentProgress percent_;
    };
    // Declared before the sink that refers to it. If reading throws, it is discarded and the
    // caller sees no partial contents.
    DatabaseContents out;
    ContentsSink sink(out, onProgress);
    ReadDatabaseFile(path, sink);
    return out;
}

// The limit is in bytes, not characters, and is tested before the scan. The result is a predicate
// that callers put after the name of the field or line.
std::optional<std::string> databaseTextFault(std::string_view utf8) {
    if (utf8.size() > kMaxDatabaseTextBytes)
        return txFill(tx("ist länger als %1 MB, mehr als eine Tandorix-Datei in einem Feld "
                         "fassen kann."),
                      {std::to_string(kMaxDatabaseTextBytes >> 20)});
    // Counts characters, not bytes, by passing over continuation bytes: in C3 A4 07 the control
    // character is reported at place 2.
    std::size_t position = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) != 0x80) ++position;
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return txFill(tx("enthält an Stelle %1 ein Steuerzeichen (Code %2), das eine "
                             "Tandorix-Datei nicht speichern kann."),
                          {std::to_string(position), std::to_string(c)});
        // U+FFFE and U+FFFF: EF BF BE, EF BF BF.
        if (c == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(utf8[i + 2]) & 0xFE) == 0xBE)
            return txFill(tx("enthält an Stelle %1 das Zeichen %2, das eine Tandorix-Datei nicht "
                             "speichern kann."),
                          {std::to_string(position), utf8[i + 2] == '\xBE' ? "U+FFFE" : "U+FFFF"});
    }
    return std::nullopt;
}

void SaveDatabaseFile(const IngredientDatabase& db, const std::string& path,
                      const std::string& dateText, const DatabaseSaveBounds& bounds) {
    checkSavable(db, bounds);
    std::size_t estimate = 256;
    // The opening and closing inhalt tags take 8 + 9 = 17 bytes.
    for (const std::string& g : db.groups) estimate += g.size() + 17;
    for (const IngredientRecord& r : db.records) {
        estimate += 240;
        for (const std::string& f : r.fields) estimate += f.size();
    }
    // The element names are converted to the file's encoding once here, not again for each record.
    std::array<std::string, IngredientRecord::kFieldCount> names;
    for (std::size_t i = 0; i < names.size(); ++i)
        appendLatin1Text(names[i], IngredientRecord::kElementNames[i]);

    DocumentWriter w(path);
    // A sixteenth is added for escapes that lengthen the text. Too small an estimate costs only a
    // reallocation.
    w.bytes().reserve(estimate + estimate / 16);
    // The declared encoding must match what appendLatin1Text produces; otherwise umlauts would be
    // misread on loading.
    w.bytes() += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";
    w.start(database_element::kRoot);
    w.element(database_element::kDate, dateText);
    char num[16];
    // to_chars ignores the locale, so no grouping marks get into the number.
    const auto res = std::to_chars(num, num + sizeof num, db.idmax);
    w.element(database_element::kIdMax,
              std::string_view(num, static_cast<std::size_t>(res.ptr - num)));
    w.start(database_element::kGroups);
    for (const std::string& g : db.groups) w.element(database_element::kGroupLine, g);
    w.end(database_element::kGroups);
    w.start(database_element::kIngredients);
    for (const IngredientRecord& r : db.records) {
        w.start(database_element::kRecord);
        for (int i = 0; i < IngredientRecord::kFieldCount; ++i)
            w.element(names[static_cast<std::size_t>(i)], r[i]);
        w.end(database_element::kRecord);
    }
    w.end(database_element::kIngredients);
    w.end(database_element::kRoot);
    w.bytes() += '\n';
    // Measured on the finished bytes, because escapes can make a text longer than it was. The size
    // is rounded up and the limit down, so one byte over 64 MB is reported as 65 against 64.
    if (w.bytes().size() > bounds.bytes)
        refuseSave(txFill(tx("Die Datei würde %1 MB groß, eine Tandorix-Datei darf höchstens %2 "
                             "MB groß sein."),
                          {std::to_string((w.bytes().size() + (1u << 20) - 1) >> 20),
                           std::to_string(bounds.bytes >> 20)}));
    // All checks and conversions are done by now, so an exception from any of them leaves an
    // existing file at path unchanged.
    writeFileAtomic(path, w.bytes());
}

}  // namespace tz
