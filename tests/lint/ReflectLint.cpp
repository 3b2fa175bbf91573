// Checks that every public field of every component is named in its `reflect()`: the state
// dump, the runner's `set` and network synchronisation all read `reflect()`, so a field left out
// silently vanishes from all three.
//
//   laga-reflect-lint <dir holding src/>
//
// A component is a class that derives, directly or through others, from `Component`. Its public
// data members (not static, not constexpr) must each appear, by identifier or as a quoted name,
// in a `reflect...(FieldVisitor&...)` function defined in the class's header or its .cpp (a base
// may list its fields in a helper such as `reflectCombo`). A field that is deliberately left out
// carries the comment `// not reflected: <why>` on its line. Prints every gap as
// "file:line: Class::field is not in reflect()" and exits 1 if there is one.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = "not reflected:";

struct Field {
    std::string name;
    int line;
    bool optedOut;
};

struct ClassInfo {
    std::string name;
    fs::path header;
    std::vector<std::string> bases;
    std::vector<Field> fields;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Blanks comments and string contents (keeping line breaks and the quotes), so that positions
/// and line numbers still match the original text.
std::string blankCommentsAndStrings(const std::string& text) {
    std::string out = text;
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const char c = text[i];
        const char n = i + 1 < text.size() ? text[i + 1] : '\0';
        switch (state) {
            case Code:
                if (c == '/' && n == '/')
                    state = Line, out[i] = ' ';
                else if (c == '/' && n == '*')
                    state = Block, out[i] = ' ';
                else if (c == '"')
                    state = Str;
                else if (c == '\'')
                    state = Chr;
                break;
            case Line:
                if (c == '\n')
                    state = Code;
                else
                    out[i] = ' ';
                break;
            case Block:
                if (c == '*' && n == '/')
                    out[i] = out[i + 1] = ' ', ++i, state = Code;
                else if (c != '\n')
                    out[i] = ' ';
                break;
            case Str:
            case Chr:
                if (c == '\\')
                    out[i] = ' ', out[i + 1] = ' ', ++i;
                else if ((state == Str && c == '"') || (state == Chr && c == '\''))
                    state = Code;
                else if (c != '\n')
                    out[i] = ' ';
                break;
        }
    }
    return out;
}

int lineAt(const std::string& text, std::size_t pos) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + pos, '\n'));
}

std::string lineText(const std::string& text, int line) {
    std::size_t start = 0;
    for (int l = 1; l < line && start != std::string::npos; ++l) {
        start = text.find('\n', start);
        if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return {};
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

/// Position just past the brace matching the one at `open`.
std::size_t matchBrace(const std::string& code, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        if (code[i] == '{') ++depth;
        if (code[i] == '}' && --depth == 0) return i + 1;
    }
    return code.size();
}

/// Drops everything between matching angle brackets: "std::function<void(int)> f" -> "std::function
/// f".
std::string withoutTemplateArgs(const std::string& s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

/// The data members declared in a class body (`code` from just past its `{` to its `}`).
std::vector<Field> fieldsOf(const std::string& original, const std::string& code, std::size_t begin,
                            std::size_t end, bool isStruct) {
    static const std::regex access(R"(^\s*(public|private|protected)\s*:)");
    static const std::regex macro(R"(\bLAGA_[A-Z_]+\s*\([^)]*\))");
    static const std::regex skipWords(
        R"(^(static|using|friend|typedef|enum|struct|class|template|virtual|explicit|operator|~|\[\[))");
    std::vector<Field> out;
    bool isPublic = isStruct;
    std::string stmt;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = code[i];
        if (c == '{') {
            const std::string head = trim(withoutTemplateArgs(std::regex_replace(stmt, macro, "")));
            const bool function =
                std::regex_search(head,
                                  std::regex(R"(\)\s*(const|override|final|noexcept|\s)*$)")) ||
                std::regex_search(head, std::regex(R"(^(struct|class|enum|union|namespace)\b)")) ||
                std::regex_search(head, std::regex(R"((public|private|protected)\s*:\s*$)")) ||
                head.empty();
            const std::size_t close = matchBrace(code, i);
            if (function) {
                // A function body or a nested type, skipped whole; a nested type's `;` follows.
                i = close - 1;
                if (std::regex_search(head, std::regex(R"(^(struct|class|enum|union)\b)")))
                    stmt += "{}";
                else
                    stmt.clear();
                continue;
            }
            stmt += code.substr(i, close - i);
            i = close - 1;
            continue;
        }
        if (c == ':' && i + 1 < end && code[i + 1] != ':' && (i == 0 || code[i - 1] != ':')) {
            std::smatch m;
            std::string probe = stmt + ":";
            probe = std::regex_replace(probe, macro, "");
            if (std::regex_search(probe, m, std::regex(R"((public|private|protected)\s*:$)"))) {
                isPublic = m[1] == "public";
                stmt.clear();
                continue;
            }
        }
        if (c != ';') {
            stmt += c;
            continue;
        }
        std::string s = trim(std::regex_replace(stmt, macro, ""));
        // A macro such as LAGA_COMPONENT switches to public.
        if (std::regex_search(stmt, macro)) isPublic = true;
        stmt.clear();
        while (std::regex_search(s, access))
            s = trim(std::regex_replace(s, access, "", std::regex_constants::format_first_only));
        if (s.empty() || !isPublic || std::regex_search(s, skipWords)) continue;
        if (s.find("constexpr") != std::string::npos) continue;
        const std::string flat = withoutTemplateArgs(s);
        const std::size_t eq = flat.find_first_of("={");
        const std::string decl = flat.substr(0, eq);
        if (decl.find('(') != std::string::npos) continue;  // a function
        std::smatch m;
        if (!std::regex_search(decl, m, std::regex(R"(([A-Za-z_]\w*)\s*(\[[^\]]*\])?\s*$)")))
            continue;
        const std::string name = m[1];
        if (decl.find_first_not_of(" \t\n") == decl.find(name)) continue;  // no type: not a field
        const int line = lineAt(code, i);
        const bool optedOut =
            lineText(original, line).find(kMarker) != std::string::npos ||
            trim(lineText(original, line - 1)).starts_with("// " + std::string(kMarker));
        out.push_back({name, line, optedOut});
    }
    return out;
}

/// Every class in a header with its bases and fields.
std::vector<ClassInfo> classesIn(const fs::path& header) {
    const std::string original = readFile(header);
    const std::string code = blankCommentsAndStrings(original);
    static const std::regex head(
        R"(\b(class|struct)\s+([A-Za-z_]\w*)(\s+final)?\s*(:\s*([^{;]*))?\{)");
    std::vector<ClassInfo> out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), head);
         it != std::sregex_iterator(); ++it) {
        const auto& m = *it;
        ClassInfo info{m[2], header, {}, {}};
        std::stringstream bases(m[5].str());
        for (std::string b; std::getline(bases, b, ',');) {
            b = std::regex_replace(trim(b), std::regex(R"(^(public|protected|private|virtual)\s+)"),
                                   "");
            b = trim(withoutTemplateArgs(b));
            if (auto pos = b.rfind("::"); pos != std::string::npos) b = b.substr(pos + 2);
            if (!b.empty()) info.bases.push_back(b);
        }
        const std::size_t open = m.position(0) + m.length(0) - 1;
        info.fields =
            fieldsOf(original, code, open + 1, matchBrace(code, open) - 1, m[1] == "struct");
        out.push_back(std::move(info));
    }
    return out;
}

/// The bodies of every reflect...(FieldVisitor&...) function defined in `file`.
std::string reflectBodies(const fs::path& file) {
    if (!fs::exists(file)) return {};
    const std::string original = readFile(file);
    const std::string code = blankCommentsAndStrings(original);
    static const std::regex def(R"(\breflect\w*\s*\([^)]*FieldVisitor[^)]*\)[^{;]*\{)");
    std::string out;
    for (auto it = std::sregex_iterator(code.begin(), code.end(), def);
         it != std::sregex_iterator(); ++it) {
        const std::size_t open = it->position(0) + it->length(0) - 1;
        out += original.substr(open, matchBrace(code, open) - open) + "\n";
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: laga-reflect-lint <dir holding src/>\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::map<std::string, ClassInfo> classes;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        if (entry.path().extension() != ".h") continue;
        for (auto& c : classesIn(entry.path())) classes.emplace(c.name, std::move(c));
    }
    std::set<std::string> components = {"Component"};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, c] : classes)
            for (const auto& b : c.bases)
                if (components.count(b) && components.insert(name).second) grew = true;
    }
    int gaps = 0;
    int checked = 0;
    for (const auto& [name, c] : classes) {
        if (name == "Component" || !components.count(name) || c.fields.empty()) continue;
        fs::path cpp = c.header;
        cpp.replace_extension(".cpp");
        const std::string bodies = reflectBodies(c.header) + reflectBodies(cpp);
        for (const auto& f : c.fields) {
            ++checked;
            if (f.optedOut) continue;
            const std::regex word("\\b" + f.name + "\\b");
            if (std::regex_search(bodies, word)) continue;
            std::cout << fs::relative(c.header, root).string() << ":" << f.line << ": " << name
                      << "::" << f.name << " is not in reflect()\n";
            ++gaps;
        }
    }
    if (gaps) {
        std::cout << gaps << " field(s) missing from reflect(); list each one there, or mark it "
                  << "\"// " << kMarker << " <why>\"\n";
        return 1;
    }
    std::cout << "reflect: " << checked << " component fields, every one listed\n";
    return 0;
}
