/*
 * Reads XML through libxml2, either whole into a tree or node by node from a file, and writes it
 * as ISO-8859-1. The tree path goes from load through parseWith, where NodeBudget bounds the
 * nodes, to XmlElement, which walks the finished tree and looks into internal entities on the way.
 * The streaming path pulls bytes through XmlFileSource, moves with next and gathers an element's
 * text in XmlTextCollector. The writer builds its output in memory and hands it over once, through
 * finish or saveAtomic. Around the libxml2 calls, XmlErrorCapture objects form a chain per thread,
 * and the innermost one receives the messages that become exception texts.
 */
#include "platform/xml.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlwriter.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/text.h"

namespace tz {
namespace {

// No DTD loading, no entity substitution (so no external entities), no network;
// libxml2's default limits on entity expansion stay in force (no XML_PARSE_HUGE).
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_COMPACT;

const xmlChar* toXml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }
const char* fromXml(const xmlChar* text) { return reinterpret_cast<const char*>(text); }

// XML knows only these four blanks; a no-break space, for one, is content.
bool isXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isBlankText(const xmlChar* text) {
    if (text == nullptr) return true;
    for (const xmlChar* p = text; *p != 0; ++p) {
        if (!isXmlBlank(static_cast<char>(*p))) return false;
    }
    return true;
}

// libxml2 ends its messages with a line break, which would show in an error dialog.
std::string trimmedMessage(std::string message) {
    while (!message.empty() && isXmlBlank(message.back())) message.pop_back();
    return message;
}

// An error as libxml2 words it, with the place when it names one.
std::string describe(const xmlError* error) {
    std::string message = trimmedMessage(error->message ? error->message : tx("XML-Fehler"));
    if (error->file != nullptr)
        return std::string(error->file) + ":" + std::to_string(error->line) + ": " + message;
    return message;
}

// The first error stays: a filled target is left alone, and warnings, which rank below
// XML_ERR_ERROR, are skipped.
void recordError(std::string& target, const xmlError* error) {
    if (error == nullptr || error->level < XML_ERR_ERROR || !target.empty()) return;
    target = describe(error);
}

// The innermost capture of this thread; libxml2 keeps its handlers per thread too.
thread_local XmlErrorCapture* currentCapture = nullptr;
// Set per thread, because a thread's handlers have to be installed on that thread.
thread_local bool routed = false;

void onStructured(void*, xmlErrorPtr error) {
    if (currentCapture == nullptr || error == nullptr || error->level < XML_ERR_ERROR) return;
    currentCapture->record(describe(error));
}

// A generic message carries no level, so warnings cannot be told apart here. Text beyond 511 bytes
// is cut; vsnprintf still ends it with a NUL.
void onGeneric(void*, const char* format, ...) {
    if (currentCapture == nullptr) return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    currentCapture->record(trimmedMessage(text));
}

// libxml2 prints to stderr whatever reaches its global channels (the encoding
// and I/O layers report there without a parser context). Take them over for
// good, on this thread and on threads started later.
void routeErrors() {
    if (routed) return;
    routed = true;
    xmlInitParser();
    xmlSetStructuredErrorFunc(nullptr, &onStructured);
    xmlSetGenericErrorFunc(nullptr, &onGeneric);
    xmlThrDefSetStructuredErrorFunc(nullptr, &onStructured);
    xmlThrDefSetGenericErrorFunc(nullptr, &onGeneric);
}

// Well-formed UTF-8 of XML characters, so the ISO-8859-1 encoder can always
// fall back to character references and never reports an error of its own.
bool isXmlUtf8(std::string_view text) {
    // Unsigned, since with a signed char the bytes from 0x80 up would be negative and pass for
    // ASCII below.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            // XML 1.0 allows no other control characters, not even as character references.
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
            ++p;
            continue;
        }
        int length = 0;
        std::uint32_t cp = 0;
        // The lead byte gives the length and the top bits. Example: C3 A4 starts with cp = 0x03,
        // then the loop makes (0x03 << 6) | 0x24 = 0xE4, the letter "ä".
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the loop, so a sequence cut off at the end of the text is never read past
        // it.
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Refuses overlong forms: C0 AF would decode to 0x2F, below the minimum 0x80 for two
        // bytes. Surrogates, U+FFFE and U+FFFF are no XML characters.
        const std::uint32_t minimum = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE ||
            cp == 0xFFFF) {
            return false;
        }
        p += length;
    }
    return true;
}

std::string readFailure(const std::string& path) {
    return txFill(tx("Datei %1 kann nicht gelesen werden"), {path});
}

[[noreturn]] void textTooLong() { throw FileReadError(tx("Der Text eines Elements ist zu lang")); }

// Text content of a node's subtree. Blank text among element siblings is
// layout between elements; blank text without element siblings is content.
void appendText(const xmlNode* first, std::string& out, int depth) {
    // Elements and entities both add to the depth; text nested deeper than this is left out
    // without an error.
    if (depth > 64) return;
    // Entities may repeat text many times over; the parser bounds that only loosely.
    if (out.size() > kMaxXmlTextBytes) textTooLong();
    bool amongElements = false;
    // The whole list is searched before any text is taken, because the element that makes a blank
    // text layout may come after it.
    for (const xmlNode* n = first; n != nullptr && !amongElements; n = n->next)
        amongElements = n->type == XML_ELEMENT_NODE;
    for (const xmlNode* n = first; n != nullptr; n = n->next) {
        switch (n->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                // Example: an element holding a line break, a child with "x" and another line
                // break gives "x", while one holding a single space gives that space.
                if (!amongElements || !isBlankText(n->content)) out += fromXml(n->content);
                // Checked after each piece too, so out passes the limit by one piece at most
                // before the exception.
                if (out.size() > kMaxXmlTextBytes) textTooLong();
                break;
            case XML_ELEMENT_NODE:
                appendText(n->children, out, depth + 1);
                break;
            case XML_ENTITY_REF_NODE:
                // Only internal entities have content here: nothing is substituted
                // or loaded, and the parser has already bounded their expansion.
                if (const xmlEntity* entity = xmlGetDocEntity(n->doc, n->name);
                    entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
                    appendText(entity->children, out, depth + 1);
                }
                break;
            default:
                break;
        }
    }
}

// Null for whatever is not a reference to an internal general entity: a null node, another node
// type, an undeclared or an external entity. Callers can pass the result on and test only for
// null.
const xmlEntity* internalEntity(const xmlNode* reference) {
    if (reference == nullptr || reference->type != XML_ENTITY_REF_NODE || reference->doc == nullptr)
        return nullptr;
    const xmlEntity* entity = xmlGetDocEntity(reference->doc, reference->name);
    return entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY ? entity : nullptr;
}

// Visits the nodes of a list as if every internal entity were written in place
// of its reference (an external one, never loaded, gives nothing); stops when
// visit returns false. The parse has bounded what the entities write out.
template <typename Visit>
bool forEachExpanded(xmlNode* first, Visit& visit, int depth = 0) {
    for (xmlNode* n = first; n != nullptr; n = n->next) {
        if (n->type == XML_ENTITY_REF_NODE) {
            // A false from inside an entity goes up through every level, so a search that has its
            // node ends at once. References nested deeper than 64 levels give nothing.
            const xmlEntity* entity = internalEntity(n);
            if (entity != nullptr && depth < 64 &&
                !forEachExpanded(entity->children, visit, depth + 1))
                return false;
        } else if (!visit(n)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- XmlErrorCapture ---------------------------------------------------------

XmlErrorCapture::XmlErrorCapture() : outer_(currentCapture) {
    // The handlers must be in place before this object can receive anything.
    routeErrors();
    currentCapture = this;
}

// Captures must end in the reverse order of their making and on the same thread, as local
// variables do; otherwise currentCapture would point to a capture that is gone.
XmlErrorCapture::~XmlErrorCapture() { currentCapture = outer_; }

// Only the first message is kept, as later ones are often mere consequences of it.
void XmlErrorCapture::record(std::string text) {
    if (message_.empty()) message_ = std::move(text);
}

// ---- XmlTextCollector --------------------------------------------------------

void XmlTextCollector::start(std::string& out) {
    // out is held by address and must outlive the collection. It is appended to, not cleared. The
    // open() below stands for the element whose text is wanted.
    out_ = &out;
    depth_ = 0;
    open();
}

// Blank text is held back, as only what follows tells whether it is layout. Example: a space
// before a CDATA section "x" waits and comes out as " x"; a space before a child element is
// dropped by open(). Once the level has had an element, blanks are no longer collected.
void XmlTextCollector::text(std::string_view content, bool blank) {
    Level& level = top();
    if (!blank) {
        *out_ += level.blanks;
        level.blanks.clear();
        *out_ += content;
    } else if (!level.hasElement) {
        level.blanks += content;
    }
}

void XmlTextCollector::open() {
    // The new element makes the blanks of its parent layout, both those held so far and those
    // still to come.
    if (depth_ > 0) {
        top().hasElement = true;
        top().blanks.clear();
    }
    // Levels are kept after close() and used again, so their strings keep their memory; that is
    // why a level is emptied here before use.
    if (levels_.size() == depth_) levels_.emplace_back();
    ++depth_;
    top().blanks.clear();
    top().hasElement = false;
}

// True when the element that start() opened is closed, which ends the collection.
bool XmlTextCollector::close() {
    if (depth_ == 0) return true;
    Level& level = top();
    // Blanks still held without any child element were the content itself, so they are written
    // now.
    if (!level.hasElement) *out_ += level.blanks;
    --depth_;
    return depth_ == 0;
}

namespace {

// The events a streaming reader would give for these nodes, had the entity's
// text been written in its place.
bool replay(XmlTextCollector& collector, const xmlNode* first, std::size_t& budget, int depth) {
    if (depth > 64) return true;  // as XmlElement::text; the parser stops deeper nesting first
    for (const xmlNode* n = first; n != nullptr; n = n->next) {
        switch (n->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE: {
                if (n->content == nullptr) break;
                const std::string_view text(fromXml(n->content));
                // Charged before the text is collected, so an entity that is too large is refused
                // before it is copied. The budget is the caller's and goes down across calls.
                if (text.size() > budget) return false;
                budget -= text.size();
                // A CDATA section counts as content even when it is blank, just as in readText().
                collector.text(text, n->type == XML_TEXT_NODE && isBlankText(n->content));
                break;
            }
            case XML_ELEMENT_NODE:
                collector.open();
                if (!replay(collector, n->children, budget, depth + 1)) return false;
                // The result can be ignored: the element opened by start() is still open below
                // this one, so this close cannot be the last.
                collector.close();
                break;
            case XML_ENTITY_REF_NODE:
                if (const xmlEntity* entity = internalEntity(n)) {
                    if (!replay(collector, entity->children, budget, depth + 1)) return false;
                }
                break;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

// False only when the budget runs out. A reference without an internal entity adds nothing and
// gives true.
bool XmlTextCollector::entity(const _xmlNode* reference, std::size_t& budget) {
    const xmlEntity* entity = internalEntity(reference);
    return entity == nullptr || replay(*this, entity->children, budget, 1);
}

// ---- XmlEntityElements -------------------------------------------------------

bool XmlEntityElements::writesElements(const _xmlNode* reference) {
    return writes(internalEntity(reference), 0);
}

// Answers are kept by the entity's address, so they hold only as long as the document that owns
// the entities. Each entity is examined once, however often it is referred to.
bool XmlEntityElements::writes(const void* entity, int depth) {
    if (entity == nullptr) return false;
    const auto [it, fresh] = known_.try_emplace(entity, true);  // a loop counts as elements
    if (!fresh) return it->second;
    bool found = false;
    const xmlNode* first = static_cast<const xmlEntity*>(entity)->children;
    for (const xmlNode* n = first; n != nullptr && !found; n = n->next) {
        // Nesting beyond 64 levels is answered with yes, without looking deeper.
        found = n->type == XML_ELEMENT_NODE || depth > 64 ||
                (n->type == XML_ENTITY_REF_NODE && writes(internalEntity(n), depth + 1));
    }
    // The map may have grown meanwhile: look the entity up again.
    known_[entity] = found;
    return found;
}

// ---- XmlElement ------------------------------------------------------------

std::string XmlElement::name() const {
    // An element that was not found holds a null node and gives empty results, so calls such as
    // child("a").child("b").text() need no checks in between.
    return node_ ? std::string(fromXml(node_->name)) : std::string();
}

std::string XmlElement::text() const {
    std::string out;
    if (node_) appendText(node_->children, out, 0);
    return out;
}

XmlElement XmlElement::child(std::string_view name) const {
    xmlNode* found = nullptr;
    auto visit = [&](xmlNode* n) {
        if (n->type == XML_ELEMENT_NODE && std::string_view(fromXml(n->name)) == name) found = n;
        // False ends the walk, so the first match in document order is the one returned.
        return found == nullptr;
    };
    if (node_) forEachExpanded(node_->children, visit);
    return XmlElement(found);
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> result;
    auto visit = [&](xmlNode* n) {
        if (n->type == XML_ELEMENT_NODE) result.emplace_back(n);
        return true;
    };
    if (node_) forEachExpanded(node_->children, visit);
    return result;
}

int XmlElement::childCount() const {
    int count = 0;
    auto visit = [&](xmlNode* n) {
        if (n->type == XML_ELEMENT_NODE) ++count;
        return true;
    };
    if (node_) forEachExpanded(node_->children, visit);
    return count;
}

XmlElement XmlElement::childAt(int index) const {
    xmlNode* found = nullptr;
    auto visit = [&](xmlNode* n) {
        // index goes down only at elements, as && skips the rest for other nodes. Example: with
        // index 1 the first element sees 1 and leaves 0, and the second sees 0 and is taken.
        if (n->type == XML_ELEMENT_NODE && index-- == 0) found = n;
        return found == nullptr;
    };
    // Each call walks from the first child again; to visit all of them, children() needs a single
    // walk.
    if (node_ && index >= 0) forEachExpanded(node_->children, visit);
    return XmlElement(found);
}

bool XmlElement::isElement() const { return node_ != nullptr && node_->type == XML_ELEMENT_NODE; }

// Mixed content in document order: elements, and text that is not blank. isElement() tells the two
// apart, and leafText() gives the content of a text node.
std::vector<XmlElement> XmlElement::childNodes() const {
    std::vector<XmlElement> result;
    auto visit = [&](xmlNode* n) {
        const bool text = n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE;
        if (n->type == XML_ELEMENT_NODE || (text && !isBlankText(n->content)))
            result.emplace_back(n);
        return true;
    };
    if (node_) forEachExpanded(node_->children, visit);
    return result;
}

// The node's own text without that of its child elements, blanks included. Example: "x", a child
// with "y", then "z" gives "xz", where text() gives "xyz".
std::string XmlElement::leafText() const {
    std::string out;
    if (!node_) return out;
    if (node_->type == XML_TEXT_NODE || node_->type == XML_CDATA_SECTION_NODE) {
        if (node_->content) out = fromXml(node_->content);
        return out;
    }
    for (const xmlNode* n = node_->children; n != nullptr; n = n->next) {
        if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
            out += fromXml(n->content);
        } else if (n->type == XML_ENTITY_REF_NODE) {
            if (const xmlEntity* entity = xmlGetDocEntity(n->doc, n->name);
                entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
                // Inside an entity the text of nested elements is taken as well.
                appendText(entity->children, out, 1);
            }
        }
    }
    return out;
}

// ---- XmlDocument -------------------------------------------------------------

XmlDocument::XmlDocument() = default;

// An XmlElement only points into this tree, so none may be used once the document is destroyed or
// loaded again. xmlFreeDoc accepts null.
XmlDocument::~XmlDocument() { xmlFreeDoc(doc_); }

// The source must give up its pointer, or both destructors would free the same tree.
XmlDocument::XmlDocument(XmlDocument&& other) noexcept : doc_(other.doc_) { other.doc_ = nullptr; }

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
    // Without this test a self-assignment would free the tree and then keep the pointer to it.
    if (this != &other) {
        xmlFreeDoc(doc_);
        doc_ = other.doc_;
        other.doc_ = nullptr;
    }
    return *this;
}

namespace {

// Counts the nodes of a document as the parser builds it, a reference to an
// internal entity as every node that the entity writes out, and stops the parse
// beyond the bound: a few bytes of entities can otherwise build a tree of
// millions of nodes before anyone gets to count them.
class NodeBudget {
public:
    explicit NodeBudget(std::size_t maxNodes) : left_(maxNodes) {}

    // Puts the counting handlers in front of libxml2's own, which are kept to be called
    // afterwards. Must run before the parse starts; only this context's handler table changes.
    void watch(xmlParserCtxt* context) {
        element_ = context->sax->startElementNs;
        reference_ = context->sax->reference;
        context->sax->startElementNs = &NodeBudget::onElement;
        context->sax->reference = &NodeBudget::onReference;
    }
    bool exceeded() const { return exceeded_; }

private:
    // Leaves room for sums: a total below 2^62 plus one entry of at most 2^62 still fits into 64
    // bits.
    static constexpr std::size_t kHuge = std::size_t{1} << 62;

    // Example: with 5 left, taking 3 leaves 2; taking 3 more is refused and stops the parser.
    // After a refusal every later call is refused too, even for fewer nodes.
    bool take(xmlParserCtxt* context, std::size_t nodes) {
        if (!exceeded_ && nodes <= left_) {
            left_ -= nodes;
            return true;
        }
        exceeded_ = true;
        xmlStopParser(context);
        return false;
    }

    // The nodes of the list and of the entities it refers to, saturating.
    std::size_t size(const xmlNode* first, int depth) {
        std::size_t total = 0;
        for (const xmlNode* n = first; n != nullptr && total < kHuge; n = n->next) {
            total += 1;
            if (depth > 256) return kHuge;
            if (n->type == XML_ELEMENT_NODE) total += size(n->children, depth + 1);
            if (n->type == XML_ENTITY_REF_NODE) total += size(internalEntity(n), depth + 1);
        }
        return std::min(total, kHuge);
    }
    // The size is kept per entity, so nested entities are not walked again for each reference.
    // Example: if a holds one text node and b ten references to a, a counts 1 and b 10 * (1 + 1) =
    // 20.
    std::size_t size(const xmlEntity* entity, int depth) {
        if (entity == nullptr) return 0;
        const auto [it, fresh] = sizes_.try_emplace(entity, kHuge);  // a loop is huge
        if (fresh) it->second = size(entity->children, depth);
        return it->second;
    }

    static void onElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                          const xmlChar* uri, int namespaces, const xmlChar** namespaceList,
                          int attributes, int defaulted, const xmlChar** attributeList) {
        // The callback gets only the parser context, so the budget is found through the thread's
        // current pointer. When take() refuses, the original handler is not called and no node is
        // built.
        NodeBudget& self = *current;
        if (!self.take(static_cast<xmlParserCtxt*>(context), 1) || self.element_ == nullptr) return;
        self.element_(context, localName, prefix, uri, namespaces, namespaceList, attributes,
                      defaulted, attributeList);
    }
    static void onReference(void* context, const xmlChar* name) {
        NodeBudget& self = *current;
        auto* parser = static_cast<xmlParserCtxt*>(context);
        const xmlEntity* entity = xmlGetDocEntity(parser->myDoc, name);
        // An external entity is never loaded, so a reference to it costs just the one node.
        if (entity != nullptr && entity->etype != XML_INTERNAL_GENERAL_ENTITY) entity = nullptr;
        if (!self.take(parser, 1 + self.size(entity, 0)) || self.reference_ == nullptr) return;
        self.reference_(context, name);
    }

public:
    // The budget of the parse running on this thread.
    static thread_local NodeBudget* current;

private:
    std::size_t left_;
    bool exceeded_ = false;
    std::unordered_map<const xmlEntity*, std::size_t> sizes_;
    startElementNsSAX2Func element_ = nullptr;
    referenceSAXFunc reference_ = nullptr;
};

thread_local NodeBudget* NodeBudget::current = nullptr;

// read gets a fresh context and returns the document or null. It must not throw, because the
// context and the outer budget are put back by plain statements after it. The caller owns the
// returned tree.
template <typename Read>
xmlDoc* parseWith(Read read, const std::string& fallback, std::size_t maxNodes) {
    XmlErrorCapture capture;
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (context == nullptr) throw FileReadError(fallback);
    NodeBudget budget(maxNodes);
    budget.watch(context);
    // Kept and put back below, so that a parse started within another on this thread leaves the
    // outer one its budget.
    NodeBudget* const outer = std::exchange(NodeBudget::current, &budget);
    xmlDoc* doc = read(context);
    NodeBudget::current = outer;
    const bool ok = doc != nullptr && context->wellFormed && !budget.exceeded() &&
                    xmlDocGetRootElement(doc) != nullptr;
    xmlFreeParserCtxt(context);
    if (!ok) {
        xmlFreeDoc(doc);
        // Asked before the general error, so a parse stopped by the budget reports its size and
        // not whatever message the stop left behind.
        if (budget.exceeded()) throw FileTooLargeError(tx("Das XML-Dokument hat zu viele Knoten"));
        throw FileReadError(capture.message(fallback));
    }
    return doc;
}

}  // namespace

void XmlDocument::load(const std::string& path) { load(path, kMaxXmlFileBytes); }

void XmlDocument::load(const std::string& path, std::size_t maxBytes) {
    load(path, maxBytes, kMaxXmlNodes);
}

void XmlDocument::load(const std::string& path, std::size_t maxBytes, std::size_t maxNodes) {
    // From memory libxml2 takes the bytes as they are: compressed ones are no XML.
    const std::string bytes = readFileBounded(path, std::min(maxBytes, kMaxXmlFileBytes));
    xmlDoc* doc = parseWith(
        [&bytes, &path](xmlParserCtxt* c) {
            // The bytes are already read; the path only names the document in error messages.
            return xmlCtxtReadMemory(c, bytes.data(), static_cast<int>(bytes.size()), path.c_str(),
                                     nullptr, kReadOptions);
        },
        readFailure(path), maxNodes);
    // The old tree goes only after the new one was parsed, so a failed load leaves the document as
    // it was.
    xmlFreeDoc(doc_);
    doc_ = doc;
}

void XmlDocument::loadFromMemory(std::string_view bytes, std::size_t maxNodes) {
    // xmlCtxtReadMemory takes the size as an int, which a longer text would not fit.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        throw FileReadError(tx("XML-Dokument zu groß"));
    xmlDoc* doc = parseWith(
        [bytes](xmlParserCtxt* c) {
            return xmlCtxtReadMemory(c, bytes.data(), static_cast<int>(bytes.size()), "memory",
                                     nullptr, kReadOptions);
        },
        tx("XML-Dokument kann nicht gelesen werden"), maxNodes);
    xmlFreeDoc(doc_);
    doc_ = doc;
}

std::string XmlDocument::rootName() const { return root().name(); }

XmlElement XmlDocument::root() const {
    return XmlElement(doc_ ? xmlDocGetRootElement(doc_) : nullptr);
}

// ---- XmlStreamReader -----------------------------------------------------------

namespace {
// self is the error_ string that the reader's constructor registered with the handler.
void onReaderError(void* self, xmlErrorPtr error) {
    recordError(*static_cast<std::string*>(self), error);
}
}  // namespace

XmlFileSource::XmlFileSource(const std::string& path, std::size_t maxBytes)
    : path_(path), max_(maxBytes) {
    // Non-blocking, so that a FIFO in the file's place cannot hang the program.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) throw FileReadError(readFailure(path));
    // Asks the open descriptor and not the path, so the file checked is the file read. A
    // constructor that throws runs no destructor, hence the close on each failure.
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        throw FileReadError(readFailure(path));
    }
    size_ = static_cast<std::size_t>(st.st_size);
    if (size_ > max_) {
        ::close(fd_);
        throw FileTooLargeError(txFill(tx("Datei %1 ist zu groß"), {path}));
    }
}

XmlFileSource::~XmlFileSource() { ::close(fd_); }

// Input callback for libxml2: the number of bytes read, 0 at the end of the file, -1 on failure.
int XmlFileSource::read(void* self, char* buffer, int length) {
    auto& source = *static_cast<XmlFileSource*>(self);
    if (length <= 0) return 0;
    ssize_t n = 0;
    do {
        n = ::read(source.fd_, buffer, static_cast<std::size_t>(length));
    } while (n < 0 && errno == EINTR);
    if (n < 0) return -1;
    source.done_ += static_cast<std::size_t>(n);
    // The file grew since it was measured: stop before reading far beyond the bound.
    if (source.done_ > source.max_) {
        // libxml2 only sees a failed read; this flag lets fail() name the real reason.
        source.tooLarge_ = true;
        return -1;
    }
    return static_cast<int>(n);
}

_xmlTextReader* XmlFileSource::newReader(int options) {
    // libxml2 closes the input with the reader; the file stays ours to close.
    return xmlReaderForIO(
        &XmlFileSource::read, [](void*) { return 0; }, this, path_.c_str(), nullptr, options);
}

// entityBudget_ starts at the file's byte limit and is shared by all readText() calls, so it
// bounds the entity text of the whole file and not that of one element.
XmlStreamReader::XmlStreamReader(const std::string& path, std::size_t maxBytes)
    : source_(path, maxBytes), path_(path), entityBudget_(maxBytes) {
    XmlErrorCapture capture;
    reader_ = source_.newReader(kReadOptions);
    if (reader_ == nullptr) throw FileReadError(capture.message(readFailure(path)));
    // From here on parse errors reach error_ directly; captures still catch what other layers of
    // libxml2 report.
    xmlTextReaderSetStructuredErrorHandler(reader_, &onReaderError, &error_);
}

// The reader is freed before the member source_ closes the file it reads from.
XmlStreamReader::~XmlStreamReader() { xmlFreeTextReader(reader_); }

// Always throws. The size is asked first, because libxml2 reports that case as an ordinary read
// error.
void XmlStreamReader::fail() {
    if (source_.tooLarge()) throw FileTooLargeError(txFill(tx("Datei %1 ist zu groß"), {path_}));
    throw FileReadError(error_.empty() ? readFailure(path_) : error_);
}

bool XmlStreamReader::step() {
    int result = 0;
    {
        XmlErrorCapture capture;
        result = xmlTextReaderRead(reader_);
        if (result < 0 && error_.empty()) error_ = capture.message("");
    }
    // An error noted in error_ ends the reading even if libxml2 still delivered a node.
    if (result < 0 || !error_.empty()) fail();
    return result == 1;
}

// Moves to the next node that is not blank text; false at the end of the document.
bool XmlStreamReader::next() {
    while (step()) {
        const int type = xmlTextReaderNodeType(reader_);
        if (type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE)
            continue;
        if (type == XML_READER_TYPE_TEXT && isBlankText(xmlTextReaderConstValue(reader_))) continue;
        // The cast needs the values of XmlNodeType to equal libxml2's reader type numbers.
        type_ = static_cast<XmlNodeType>(type);
        return true;
    }
    type_ = XmlNodeType::None;
    return false;
}

int XmlStreamReader::depth() const { return xmlTextReaderDepth(reader_); }

XmlNodeType XmlStreamReader::nodeType() const { return type_; }

std::string_view XmlStreamReader::localName() const {
    const xmlChar* name = xmlTextReaderConstLocalName(reader_);
    return name ? std::string_view(fromXml(name)) : std::string_view();
}

bool XmlStreamReader::isEmptyElement() const { return xmlTextReaderIsEmptyElement(reader_) == 1; }

std::string XmlStreamReader::readText() {
    std::string out;
    readText(out);
    return out;
}

void XmlStreamReader::readText(std::string& out) {
    out.clear();
    // An empty element such as <a/> has no end event, so waiting for one would run into the nodes
    // after it. The reader then stays where it is.
    if (type_ != XmlNodeType::Element || isEmptyElement()) return;
    collector_.start(out);
    while (step()) {
        const int type = xmlTextReaderNodeType(reader_);
        switch (type) {
            case XML_READER_TYPE_ELEMENT:
                collector_.open();
                // For the same reason an empty child is closed at once.
                if (isEmptyElement()) collector_.close();
                break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE: {
                const xmlChar* value = xmlTextReaderConstValue(reader_);
                if (value == nullptr) break;
                collector_.text(fromXml(value),
                                type != XML_READER_TYPE_CDATA && isBlankText(value));
                break;
            }
            case XML_READER_TYPE_END_ELEMENT:
                if (collector_.close()) {
                    // The reader now stands on the end tag of the element it started from, and
                    // next() goes on behind it.
                    type_ = XmlNodeType::EndElement;
                    return;
                }
                break;
            case XML_READER_TYPE_ENTITY_REFERENCE:
                // Entities are not substituted while reading, so the text of a reference is taken
                // from its declaration.
                if (!collector_.entity(xmlTextReaderCurrentNode(reader_), entityBudget_)) {
                    error_ = tx("Entitäten ergeben zu viel Text");
                    fail();
                }
                break;
            default:
                break;
        }
    }
    // Reached only when the nodes run out before the element's end tag.
    fail();
}

// ---- XmlWriter -------------------------------------------------------------------

int XmlWriter::append(void* self, const char* bytes, int length) {
    // libxml2 holds the address of this writer and expects the number of bytes taken, so the
    // object must not move while it is in use.
    static_cast<XmlWriter*>(self)->bytes_.append(bytes, static_cast<std::size_t>(length));
    return length;
}

XmlWriter::XmlWriter() {
    XmlErrorCapture capture;
    xmlCharEncodingHandler* encoder = xmlFindCharEncodingHandler("ISO-8859-1");
    xmlOutputBuffer* output = xmlOutputBufferCreateIO(&XmlWriter::append, nullptr, this, encoder);
    if (output == nullptr)
        throw AppError(capture.message(tx("XML-Ausgabe kann nicht angelegt werden")));
    writer_ = xmlNewTextWriter(output);
    if (writer_ == nullptr) {
        // Until a text writer exists, the output buffer is ours to release; afterwards the writer
        // frees it along with itself.
        xmlOutputBufferClose(output);
        throw AppError(capture.message(tx("XML-Ausgabe kann nicht angelegt werden")));
    }
    check(xmlTextWriterStartDocument(writer_, "1.0", "ISO-8859-1", nullptr));
}

XmlWriter::~XmlWriter() {
    // Null after finish(). Otherwise freeing flushes the rest into bytes_, which still exists at
    // this point.
    if (writer_ != nullptr) {
        XmlErrorCapture capture;
        xmlFreeTextWriter(writer_);
    }
}

void XmlWriter::check(int result) {
    if (result < 0) throw AppError(error_.empty() ? tx("XML-Ausgabe fehlgeschlagen") : error_);
}

void XmlWriter::startElement(std::string_view name) {
    prepare(name, {});
    check(xmlTextWriterStartElement(writer_, toXml(name_.c_str())));
}

void XmlWriter::endElement() {
    // Nothing to copy here; the call only makes sure that the output is not finished yet.
    prepare({}, {});
    check(xmlTextWriterEndElement(writer_));
}

void XmlWriter::writeElement(std::string_view name, std::string_view text) {
    // The text is passed as it is; libxml2 escapes characters such as "&" and "<".
    prepare(name, text);
    check(xmlTextWriterWriteElement(writer_, toXml(name_.c_str()), toXml(text_.c_str())));
}

// With valid UTF-8 in, the text writer has nothing left to complain about but
// memory, so the calls need no error capture of their own.
void XmlWriter::prepare(std::string_view name, std::string_view text) {
    if (writer_ == nullptr) throw AppError(tx("XML-Ausgabe ist schon abgeschlossen"));
    if (!isXmlUtf8(name) || !isXmlUtf8(text)) throw AppError(tx("Ungültiger Text für XML-Ausgabe"));
    // The copies supply the ending NUL that libxml2 needs and a string_view may lack.
    name_.assign(name);
    text_.assign(text);
}

std::string XmlWriter::finish() {
    if (writer_ == nullptr) throw AppError(tx("XML-Ausgabe ist schon abgeschlossen"));
    XmlErrorCapture capture;
    // Also closes elements that are still open.
    int result = xmlTextWriterEndDocument(writer_);
    xmlFreeTextWriter(writer_);  // flushes the encoder into bytes_
    // Cleared before check() can throw, so the destructor does not free the writer a second time.
    writer_ = nullptr;
    error_ = capture.message("");
    check(result);
    // An error while flushing does not show in result, only in the captured message.
    if (!error_.empty()) check(-1);
    return std::move(bytes_);
}

// finish() runs before the file is touched, so failed output leaves an existing file as it is. The
// writer is used up afterwards.
void XmlWriter::saveAtomic(const std::string& path) { writeFileAtomic(path, finish()); }

}  // namespace tz
