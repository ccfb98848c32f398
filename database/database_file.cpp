#include "database/database_file.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/files.h"

namespace tz {
namespace {

const char* asChars(const xmlChar* s) { return reinterpret_cast<const char*>(s); }
const xmlChar* asXml(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

bool nameIs(const xmlChar* name, const char* expected) {
    return name != nullptr && std::strcmp(asChars(name), expected) == 0;
}

// Parser errors end up in the load error the caller shows, never on stderr.
void ignoreError(void*, xmlErrorPtr) {}

struct ReaderDeleter {
    void operator()(xmlTextReaderPtr r) const { xmlFreeTextReader(r); }
};

// Walks the file with the streaming reader; any parse failure is a load error.
class DatabaseReader {
public:
    explicit DatabaseReader(xmlTextReaderPtr reader) : reader_(reader) {}

    DatabaseContents read(std::size_t fileSize) {
        DatabaseContents out;
        if (!toRoot()) throw DatabaseLoadError();
        if (!nameIs(xmlTextReaderConstName(reader_), "tandorix")) {
            // A wrong root counts only in a well-formed file.
            drain();
            throw WrongRootError();
        }
        // Full records hold some 230 bytes of tags; reserving a little less
        // avoids regrowth without holding much unused space.
        out.records.reserve(fileSize / 280);
        if (xmlTextReaderIsEmptyElement(reader_)) {
            drain();
            return out;
        }
        bool haveDatum = false, haveIdmax = false, haveGruppen = false, haveZutaten = false;
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader_) == 0) break;
            if (type != XML_READER_TYPE_ELEMENT) continue;
            const xmlChar* name = xmlTextReaderConstName(reader_);
            if (!haveDatum && nameIs(name, "datum")) {
                haveDatum = true;
                readText(out.datum);
            } else if (!haveIdmax && nameIs(name, "idmax")) {
                haveIdmax = true;
                readText(out.idmax);
            } else if (!haveGruppen && nameIs(name, "gruppen")) {
                haveGruppen = true;
                readGroups(out.groups);
            } else if (!haveZutaten && nameIs(name, "zutaten")) {
                haveZutaten = true;
                readRecords(out.records);
            } else {
                skip();
            }
        }
        drain();
        return out;
    }

private:
    bool step() {
        const int r = xmlTextReaderRead(reader_);
        if (r < 0) throw DatabaseLoadError();
        return r == 1;
    }

    bool toRoot() {
        while (step()) {
            if (xmlTextReaderNodeType(reader_) == XML_READER_TYPE_ELEMENT) return true;
        }
        return false;
    }

    // Reads to the end so that a fault after the part we need still counts.
    void drain() {
        while (step()) {
        }
    }

    // Leaves the reader on the end of the current element.
    void skip() {
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        const int depth = xmlTextReaderDepth(reader_);
        while (step()) {
            if (xmlTextReaderNodeType(reader_) == XML_READER_TYPE_END_ELEMENT &&
                xmlTextReaderDepth(reader_) == depth)
                return;
        }
    }

    // The text content of the current element: its text and CDATA, nested
    // elements included. Whitespace-only text nodes are blanks between elements
    // and do not count.
    void readText(std::string& target) {
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        const int depth = xmlTextReaderDepth(reader_);
        while (step()) {
            switch (xmlTextReaderNodeType(reader_)) {
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
                if (const xmlChar* v = xmlTextReaderConstValue(reader_)) target += asChars(v);
                break;
            case XML_READER_TYPE_END_ELEMENT:
                if (xmlTextReaderDepth(reader_) == depth) return;
                break;
            default:
                break;
            }
        }
    }

    void readGroups(std::vector<std::string>& groups) {
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        const int depth = xmlTextReaderDepth(reader_);
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader_) == depth) return;
            if (type != XML_READER_TYPE_ELEMENT) continue;
            readText(groups.emplace_back());
        }
    }

    void readRecords(std::vector<IngredientRecord>& records) {
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        const int depth = xmlTextReaderDepth(reader_);
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader_) == depth) return;
            if (type != XML_READER_TYPE_ELEMENT) continue;
            readRecord(records.emplace_back());
        }
    }

    void readRecord(IngredientRecord& record) {
        if (xmlTextReaderIsEmptyElement(reader_)) return;
        const int depth = xmlTextReaderDepth(reader_);
        unsigned seen = 0;
        while (step()) {
            const int type = xmlTextReaderNodeType(reader_);
            if (type == XML_READER_TYPE_END_ELEMENT && xmlTextReaderDepth(reader_) == depth) return;
            if (type != XML_READER_TYPE_ELEMENT) continue;
            const int field = fieldOf(xmlTextReaderConstName(reader_));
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
};

struct WriterDeleter {
    void operator()(xmlTextWriterPtr w) const { xmlFreeTextWriter(w); }
};
struct BufferDeleter {
    void operator()(xmlBufferPtr b) const { xmlBufferFree(b); }
};

void check(int rc) {
    if (rc < 0) throw FileWriteError("Das Dokument kann nicht erstellt werden");
}

void writeElement(xmlTextWriterPtr w, const char* name, const std::string& text) {
    check(xmlTextWriterWriteElement(w, asXml(name), asXml(text.c_str())));
}

}  // namespace

DatabaseContents LoadDatabaseFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) throw DatabaseLoadError();
    xmlInitParser();
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader(xmlReaderForFile(
        path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!reader) throw DatabaseLoadError();
    xmlTextReaderSetStructuredErrorHandler(reader.get(), ignoreError, nullptr);
    return DatabaseReader(reader.get()).read(static_cast<std::size_t>(st.st_size));
}

void SaveDatabaseFile(const IngredientDatabase& db, const std::string& path,
                      const std::string& dateText) {
    xmlInitParser();
    std::unique_ptr<xmlBuffer, BufferDeleter> buffer(xmlBufferCreate());
    if (!buffer) throw FileWriteError("Das Dokument kann nicht erstellt werden");
    std::string bytes;
    {
        std::unique_ptr<xmlTextWriter, WriterDeleter> writer(xmlNewTextWriterMemory(buffer.get(), 0));
        if (!writer) throw FileWriteError("Das Dokument kann nicht erstellt werden");
        xmlTextWriterPtr w = writer.get();
        check(xmlTextWriterStartDocument(w, "1.0", "ISO-8859-1", nullptr));
        check(xmlTextWriterStartElement(w, asXml("tandorix")));
        writeElement(w, "datum", dateText);
        char num[16];
        const auto res = std::to_chars(num, num + sizeof num - 1, db.idmax);
        *res.ptr = '\0';
        check(xmlTextWriterWriteElement(w, asXml("idmax"), asXml(num)));
        check(xmlTextWriterStartElement(w, asXml("gruppen")));
        for (const std::string& g : db.groups) writeElement(w, "inhalt", g);
        check(xmlTextWriterEndElement(w));
        check(xmlTextWriterStartElement(w, asXml("zutaten")));
        for (const IngredientRecord& r : db.records) {
            check(xmlTextWriterStartElement(w, asXml("index")));
            for (int i = 0; i < IngredientRecord::kFieldCount; ++i)
                writeElement(w, IngredientRecord::kElementNames[static_cast<std::size_t>(i)], r[i]);
            check(xmlTextWriterEndElement(w));
        }
        check(xmlTextWriterEndElement(w));
        check(xmlTextWriterEndDocument(w));
        // Freeing the writer flushes the encoder into the buffer.
    }
    writeFileAtomic(path, std::string_view(asChars(xmlBufferContent(buffer.get())),
                                           static_cast<std::size_t>(xmlBufferLength(buffer.get()))));
}

}  // namespace tz
