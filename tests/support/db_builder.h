#pragma once
// The XML text of a database file from its groups and records.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/ingredient.h"
#include "tests/support/temp_dir.h"

namespace tz::test {

struct Db {
    // The fields of one <index>, in file order.
    struct Record {
        std::vector<std::pair<std::string, std::string>> fields;

        Record() = default;
        // The first fields in the file's own order; the rest left out.
        Record(std::initializer_list<std::string> texts) {
            std::size_t i = 0;
            for (const std::string& t : texts)
                fields.emplace_back(IngredientRecord::kElementNames.at(i++), t);
        }
        // Fields by name, in the order given.
        static Record named(std::vector<std::pair<std::string, std::string>> f) {
            Record r;
            r.fields = std::move(f);
            return r;
        }
        std::string& operator[](std::size_t i) { return fields.at(i).second; }
        // Replaces the field's text, or appends the field.
        Record& set(const std::string& name, const std::string& text) {
            for (auto& [n, t] : fields)
                if (n == name) {
                    t = text;
                    return *this;
                }
            fields.emplace_back(name, text);
            return *this;
        }
    };

    // All eleven fields, each different, so a mix-up of fields shows.
    static Record distinct(const std::string& id, const std::string& group,
                           const std::string& name) {
        return {id,       group,    name,     "L" + id, id + ",5", "E" + id,
                "P" + id, "F" + id, "K" + id, "S" + id, "H" + id};
    }

    std::string encoding = "ISO-8859-1";
    std::optional<std::string> datum = std::nullopt, idmax = std::nullopt;
    std::vector<std::string> groups = {};
    bool groupsWhenEmpty = false;  // <gruppen/> even without a group
    std::string groupElement = "inhalt";
    std::vector<Record> records = {};

    std::string xml() const {
        std::string out = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?><tandorix>";
        if (datum) out += "<datum>" + *datum + "</datum>";
        if (idmax) out += "<idmax>" + *idmax + "</idmax>";
        if (!groups.empty() || groupsWhenEmpty) {
            out += "<gruppen>";
            for (const std::string& g : groups)
                out += "<" + groupElement + ">" + g + "</" + groupElement + ">";
            out += "</gruppen>";
        }
        out += "<zutaten>";
        for (const Record& r : records) {
            out += "<index>";
            for (const auto& [field, text] : r.fields) {
                const std::string name = elementName(field);
                out += "<" + name + ">" + text + "</" + name + ">";
            }
            out += "</index>";
        }
        return out + "</zutaten></tandorix>";
    }
    // Element names are UTF-8 in the code; a Latin-1 file spells its umlaut in Latin-1.
    std::string elementName(std::string name) const {
        if (encoding == "UTF-8") return name;
        for (std::size_t p; (p = name.find("\xC3\xBC")) != std::string::npos;)
            name.replace(p, 2, "\xFC");
        return name;
    }
    operator std::string() const { return xml(); }

    // Writes the file into `dir`; its full path.
    std::string writeTo(const TempDir& dir, const std::string& name = "db.tdd") const {
        dir.write(name, xml());
        return dir.file(name);
    }
};

}  // namespace tz::test
