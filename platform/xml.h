#pragma once
// Small XML documents read as a tree, large ones streamed, and ISO-8859-1 files
// written. Every reader treats its input as untrusted: no DTD loading, no
// external entities, no network, bounded entity expansion. libxml2's own error
// output never reaches stderr; it becomes the message of the exception thrown.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct _xmlNode;
struct _xmlDoc;
struct _xmlTextReader;
struct _xmlTextWriter;

namespace tz {

// While one lives, every message libxml2 reports on this thread, its encoding
// and I/O layers included, is kept here instead of going to stderr; without
// one such messages are dropped. Captures nest: the innermost one gets them.
class XmlErrorCapture {
public:
    XmlErrorCapture();
    ~XmlErrorCapture();
    XmlErrorCapture(const XmlErrorCapture&) = delete;
    XmlErrorCapture& operator=(const XmlErrorCapture&) = delete;

    // The first error reported, or fallback when there was none.
    std::string message(const std::string& fallback) const {
        return message_.empty() ? fallback : message_;
    }
    bool empty() const { return message_.empty(); }
    // Keeps text as the message unless one is already kept.
    void record(std::string text);

private:
    XmlErrorCapture* outer_;
    std::string message_;
};

// Gathers an element's text content from the events of a streaming reader by
// the rule of XmlElement::text. Keeps its storage from one element to the next.
class XmlTextCollector {
public:
    // The element whose text goes to out has just opened.
    void start(std::string& out);
    // A text node inside it; blank when it holds nothing but blanks.
    void text(std::string_view content, bool blank);
    // A child element opens / the innermost open element closes. An empty
    // element is an open followed by a close. True when start's element closed.
    void open();
    bool close();
    // An entity reference: an internal entity's text and elements count as if
    // written in its place (the parser has already checked and bounded them);
    // an external one, never loaded, adds nothing. budget is what entities may
    // still add in bytes; false, with the text incomplete, once it is spent.
    bool entity(const _xmlNode* reference, std::size_t& budget);

private:
    struct Level {
        std::string blanks;  // blank text not yet known to lie between elements
        bool hasElement = false;
    };
    Level& top() { return levels_[depth_ - 1]; }

    std::vector<Level> levels_;
    std::size_t depth_ = 0;
    std::string* out_ = nullptr;
};

// What a document read from a file may hold at most unless its reader says
// less, and what internal entities may add to it in text.
inline constexpr std::size_t kMaxXmlFileBytes = std::size_t{256} << 20;
// Nodes of a document held as a tree: each takes three bytes of a file at least,
// so only entities can reach the bound.
inline constexpr std::size_t kMaxXmlNodes = kMaxXmlFileBytes / 3;

// Whether an entity reference writes out an element, itself or through the
// entities it refers to; worked out once per entity. Only an internal entity
// writes anything. The entities must outlive the object.
class XmlEntityElements {
public:
    bool writesElements(const _xmlNode* reference);

private:
    bool writes(const void* entity, int depth);
    std::unordered_map<const void*, bool> known_;
};

// A view of one element of an XmlDocument; valid while the document lives.
// A null element (missing child) has an empty name and text and no children.
class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(_xmlNode* node) : node_(node) {}

    bool isNull() const { return node_ == nullptr; }
    explicit operator bool() const { return node_ != nullptr; }

    std::string name() const;
    // Children, child nodes and texts are those of the document with every
    // internal entity written in place of its reference.
    // Text content in UTF-8. Whitespace-only text between elements counts as
    // nothing; an element whose only content is blanks keeps them.
    std::string text() const;
    // First child element of that name, or a null element.
    XmlElement child(std::string_view name) const;
    // Child elements only, in document order.
    std::vector<XmlElement> children() const;
    int childCount() const;
    // The index-th child element, or a null element.
    XmlElement childAt(int index) const;

    // False for a text or CDATA node taken from childNodes().
    bool isElement() const;
    // Child elements and the text or CDATA nodes that are not whitespace only,
    // in document order: what a reader that takes children by position counts.
    std::vector<XmlElement> childNodes() const;
    // The text of a leaf with its whitespace kept, so a value of blanks survives
    // a round trip; a text or CDATA node's own text.
    std::string leafText() const;

private:
    _xmlNode* node_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Replaces the document; throws FileReadError when the file is missing,
    // unreadable or not well-formed (the old document is then kept).
    // Reads the bytes itself (libxml2 never opens, nor decompresses, the file);
    // a file beyond maxBytes throws FileTooLargeError before it is read.
    // Beyond maxNodes elements and entity references, a reference counting as
    // every node its entity writes out, the parse stops with FileTooLargeError.
    void load(const std::string& path);
    void load(const std::string& path, std::size_t maxBytes);
    void load(const std::string& path, std::size_t maxBytes, std::size_t maxNodes);
    void loadFromMemory(std::string_view bytes, std::size_t maxNodes = kMaxXmlNodes);

    bool isLoaded() const { return doc_ != nullptr; }
    std::string rootName() const;
    XmlElement root() const;

private:
    _xmlDoc* doc_ = nullptr;
};

// Text of one element of an XmlDocument; beyond it text() throws FileReadError.
inline constexpr std::size_t kMaxXmlTextBytes = std::size_t{16} << 20;

// A file given to libxml2's streaming reader through our own reads, so that
// libxml2 never opens it (nor decompresses it) and stops reading beyond maxBytes.
class XmlFileSource {
public:
    // Throws FileReadError when the file cannot be opened or is no regular file,
    // FileTooLargeError when its size is beyond maxBytes.
    XmlFileSource(const std::string& path, std::size_t maxBytes);
    ~XmlFileSource();
    XmlFileSource(const XmlFileSource&) = delete;
    XmlFileSource& operator=(const XmlFileSource&) = delete;

    // A reader over the file, or null; the source must outlive it. options are
    // libxml2's parser options.
    _xmlTextReader* newReader(int options);
    std::size_t size() const { return size_; }
    // The file grew beyond maxBytes while being read; the reader then failed.
    bool tooLarge() const { return tooLarge_; }

private:
    static int read(void* self, char* buffer, int length);

    int fd_ = -1;
    std::string path_;
    std::size_t size_ = 0;
    std::size_t max_ = 0;
    std::size_t done_ = 0;
    bool tooLarge_ = false;
};

// Node kinds as the streaming reader reports them (libxml2's reader types).
enum class XmlNodeType {
    None = 0,
    Element = 1,
    Text = 3,
    CData = 4,
    EntityReference = 5,
    ProcessingInstruction = 7,
    Comment = 8,
    DocumentType = 10,
    Whitespace = 13,
    SignificantWhitespace = 14,
    EndElement = 15,
    XmlDeclaration = 17,
};

// Forward-only reader for large files in constant memory. Whitespace-only text
// is skipped by next(). Names are views into the reader's dictionary, valid
// until the reader is destroyed.
class XmlStreamReader {
public:
    // Throws FileReadError when the file cannot be opened, FileTooLargeError
    // when it holds more than maxBytes.
    explicit XmlStreamReader(const std::string& path, std::size_t maxBytes = kMaxXmlFileBytes);
    ~XmlStreamReader();
    XmlStreamReader(const XmlStreamReader&) = delete;
    XmlStreamReader& operator=(const XmlStreamReader&) = delete;

    // Moves to the next node; false at the end of the document. Throws
    // FileReadError when the document is not well-formed.
    bool next();
    int depth() const;
    XmlNodeType nodeType() const;
    std::string_view localName() const;
    bool isEmptyElement() const;
    // On an element: its text content (UTF-8, blanks by the rule of
    // XmlElement::text); leaves the reader on the element's end (or on the
    // element when empty).
    std::string readText();
    // The same into out, reusing its storage.
    void readText(std::string& out);

private:
    [[noreturn]] void fail();
    // One raw step of libxml2's reader; false at the end.
    bool step();

    XmlFileSource source_;
    _xmlTextReader* reader_ = nullptr;
    std::string path_;
    std::string error_;
    std::size_t entityBudget_;
    XmlNodeType type_ = XmlNodeType::None;
    XmlTextCollector collector_;
};

// Builds a document with the declaration version "1.0", encoding "ISO-8859-1"
// and no indentation. Names and texts are given in UTF-8; characters outside
// ISO-8859-1 are written as numeric character references.
class XmlWriter {
public:
    XmlWriter();
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void startElement(std::string_view name);
    void endElement();
    void writeElement(std::string_view name, std::string_view text);
    // Ends the document and returns its bytes; the writer is done afterwards.
    std::string finish();
    // finish() written to path atomically; throws FileWriteError.
    void saveAtomic(const std::string& path);

private:
    void check(int result);
    void prepare(std::string_view name, std::string_view text);
    static int append(void* self, const char* bytes, int length);

    _xmlTextWriter* writer_ = nullptr;
    std::string bytes_;
    std::string error_;
    std::string name_;
    std::string text_;
};

}  // namespace tz
