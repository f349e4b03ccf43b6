// Lists the names that two units of one target both define at file scope.
//
// A batched compile puts several units of a target into one translation
// unit, so two units that each define the same file-scope name (a function or
// constant of an anonymous namespace, a static, a namespace-scope constant, a
// type, an alias, an unscoped enumerator, a macro) compile only while they
// fall into different batches. This check reads every unit of every target
// and fails naming each such name, whatever the batches: a clash shows on the
// build that makes it.
//
// It reads C++ as text, not as a compiler does: comments, strings and
// preprocessor lines are set aside, the braces tell namespaces from class and
// function bodies, and at namespace scope each declaration is sorted by its
// first words. What it counts:
//   - every type defined (class, struct, union, enum with a body), alias
//     (using X =, typedef) and unscoped enumerator;
//   - functions and variables with internal linkage: static, in an anonymous
//     namespace, or a namespace-scope const/constexpr variable;
//   - macros a unit defines and does not undefine again.
// Qualified definitions (TFoo::Bar) belong to a header's declaration and are
// passed over, so are invocations of all-capital macros (TEST_F(...) {...}).
// Overloads count as one name: a name has one home.
//
// Usage: UnitNames LIST...   Each list file names a target on its first line
// and one of its files per line after it: its units, and its headers, whose
// names a unit must not define again either. Prints one line per clash and exits 1 when
// there is any.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Token
{
    std::string Text;
    int Line = 0;
    bool IsIdentifier() const
    {
        return !Text.empty() && (std::isalpha(static_cast<unsigned char>(Text[0])) || Text[0] == '_');
    }
};

struct Definition
{
    std::string Name;
    int Line = 0;
};

struct Unit
{
    std::vector<Token> Tokens;
    std::vector<Definition> Macros;
};

bool IsMacroName(const std::string &text)
{
    if (text.size() < 2 || !std::isupper(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Splits the text into tokens; comments, string and character literals become
// one "\"\"" token, preprocessor lines are read for #define and #undef only.
Unit Tokenize(const std::string &text)
{
    Unit unit;
    std::map<std::string, int> defined;
    int line = 1;
    bool lineStart = true;
    const size_t n = text.size();
    size_t i = 0;
    auto push = [&](std::string token) { unit.Tokens.push_back(Token{std::move(token), line}); };
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) {
                if (text[i] == '\n')
                    ++line;
                ++i;
            }
            i += 2;
            continue;
        }
        if (c == '#' && lineStart) {
            // A preprocessor line, with its continuations.
            std::string directive;
            while (i < n && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < n && text[i + 1] == '\n') {
                    ++line;
                    i += 2;
                    continue;
                }
                directive += text[i++];
            }
            std::istringstream words(directive.substr(1));
            std::string word;
            std::string name;
            words >> word;
            if (word == "define" || word == "undef") {
                words >> name;
                name = name.substr(0, name.find('('));
                if (word == "define")
                    defined[name] = line;
                else
                    defined.erase(name);
            }
            continue;
        }
        lineStart = false;
        if (c == 'R' && i + 1 < n && text[i + 1] == '"') {
            // A raw string: R"delim( ... )delim".
            const size_t open = text.find('(', i + 2);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            for (size_t k = i; k < end && k < n; ++k)
                if (text[k] == '\n')
                    ++line;
            i = end == std::string::npos ? n : end + close.size();
            push("\"\"");
            continue;
        }
        if (c == '"' || c == '\'') {
            ++i;
            while (i < n && text[i] != c) {
                if (text[i] == '\\')
                    ++i;
                ++i;
            }
            ++i;
            push("\"\"");
            continue;
        }
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
            const size_t start = i;
            while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'
                             || (std::isdigit(static_cast<unsigned char>(text[start])) && text[i] == '\'')))
                ++i;
            push(text.substr(start, i - start));
            continue;
        }
        if ((c == ':' && i + 1 < n && text[i + 1] == ':') || (c == '-' && i + 1 < n && text[i + 1] == '>')) {
            push(text.substr(i, 2));
            i += 2;
            continue;
        }
        push(std::string(1, c));
        ++i;
    }
    for (const auto &[name, at] : defined)
        unit.Macros.push_back(Definition{name, at});
    return unit;
}

// Reads the declarations at namespace scope of one unit.
class Reader
{
public:
    explicit Reader(const std::vector<Token> &tokens) : FTokens(tokens) {}

    // everything: a header's names count whatever their linkage, since
    // every unit that includes the header sees them.
    std::vector<Definition> Read(bool everything)
    {
        ReadScope(std::string(), everything);
        return FFound;
    }

private:
    const std::vector<Token> &FTokens;
    size_t FAt = 0;
    std::vector<Definition> FFound;

    bool AtEnd() const { return FAt >= FTokens.size(); }
    const std::string &Text(size_t at) const
    {
        static const std::string none;
        return at < FTokens.size() ? FTokens[at].Text : none;
    }

    void Add(const std::string &prefix, const Token &name) { FFound.push_back(Definition{prefix + name.Text, name.Line}); }

    // Skips from an opening bracket to past its closing one.
    void SkipGroup()
    {
        const std::string open = Text(FAt);
        const std::string close = open == "(" ? ")" : open == "[" ? "]" : "}";
        int depth = 0;
        for (; !AtEnd(); ++FAt) {
            if (Text(FAt) == open)
                ++depth;
            else if (Text(FAt) == close && --depth == 0) {
                ++FAt;
                return;
            }
        }
    }

    // The declarations of one namespace (or of the file) up to its "}".
    void ReadScope(const std::string &prefix, bool internal)
    {
        while (!AtEnd()) {
            if (Text(FAt) == "}") {
                ++FAt;
                return;
            }
            ReadDeclaration(prefix, internal);
        }
    }

    void ReadDeclaration(const std::string &prefix, bool internal)
    {
        const std::string &first = Text(FAt);
        if (first == ";") {
            ++FAt;
            return;
        }
        if (first == "{") {
            SkipGroup();
            return;
        }
        if (first == "namespace" || (first == "inline" && Text(FAt + 1) == "namespace")) {
            ReadNamespace(prefix, internal);
            return;
        }
        if (first == "extern" && Text(FAt + 1) == "\"\"" && Text(FAt + 2) == "{") {
            FAt += 3;
            ReadScope(prefix, internal);
            return;
        }
        if (first == "template") {
            ++FAt;
            if (Text(FAt) != "<")
                return SkipStatement();  // an explicit instantiation
            FAt = PastGroup(FAt);
            ReadDeclaration(prefix, internal);
            return;
        }
        if (first == "[" && Text(FAt + 1) == "[") {
            SkipGroup();
            return;
        }
        if (IsMacroName(first) && Text(FAt + 1) == "(") {
            // A macro invocation, with the body a test macro takes.
            ++FAt;
            SkipGroup();
            if (Text(FAt) == "{")
                SkipGroup();
            return;
        }
        if (IsMacroName(first) && Text(FAt + 1) != "::") {
            ++FAt;  // a macro without arguments (QT_BEGIN_NAMESPACE)
            return;
        }
        if (first == "using") {
            ReadUsing(prefix);
            return;
        }
        if (first == "typedef") {
            ReadTypedef(prefix);
            return;
        }
        if (first == "static_assert" || first == "extern" || first == "friend") {
            SkipStatement();
            return;
        }
        ReadOther(prefix, internal);
    }

    void ReadNamespace(const std::string &prefix, bool internal)
    {
        if (Text(FAt) == "inline")
            ++FAt;
        ++FAt;
        std::string name;
        while (!AtEnd() && Text(FAt) != "{" && Text(FAt) != "=" && Text(FAt) != ";")
            name += Text(FAt++);
        if (Text(FAt) != "{") {
            SkipStatement();  // a namespace alias
            return;
        }
        ++FAt;
        if (name.empty())
            ReadScope(prefix, true);
        else
            ReadScope(prefix + name + "::", internal);
    }

    void ReadUsing(const std::string &prefix)
    {
        // using X = ...; names X. using namespace N; and using N::x; name
        // nothing new.
        if (FTokens.size() > FAt + 2 && FTokens[FAt + 1].IsIdentifier() && Text(FAt + 2) == "=")
            Add(prefix, FTokens[FAt + 1]);
        SkipStatement();
    }

    void ReadTypedef(const std::string &prefix)
    {
        size_t last = FAt;
        int depth = 0;
        for (; !AtEnd(); ++FAt) {
            const std::string &t = Text(FAt);
            if (t == "(" || t == "[" || t == "{")
                ++depth;
            else if (t == ")" || t == "]" || t == "}")
                --depth;
            else if (t == ";" && depth == 0)
                break;
            if (depth <= 1 && FTokens[FAt].IsIdentifier())
                last = FAt;
        }
        ++FAt;
        Add(prefix, FTokens[last]);
    }

    // To past the ";" that ends the statement, skipping bracketed groups.
    void SkipStatement()
    {
        while (!AtEnd()) {
            const std::string &t = Text(FAt);
            if (t == ";") {
                ++FAt;
                return;
            }
            if (t == "(" || t == "[" || t == "{")
                SkipGroup();
            else
                ++FAt;
        }
    }

    static bool IsKeyword(const std::string &t)
    {
        static const std::set<std::string> words = {"const", "noexcept", "override", "final", "try", "mutable",
                                                    "volatile", "throw", "requires"};
        return words.count(t) > 0;
    }

    // A class, enum, function or variable declaration.
    void ReadOther(const std::string &prefix, bool internal)
    {
        bool isStatic = false;
        bool isConst = false;
        bool isInline = false;
        std::vector<size_t> names;  // declarator candidates
        size_t lastIdentifier = SIZE_MAX;
        bool afterInitializer = false;
        for (; !AtEnd();) {
            const std::string &t = Text(FAt);
            if (t == "static")
                isStatic = true;
            else if (t == "const" || t == "constexpr" || t == "constinit")
                isConst = true;
            else if (t == "inline")
                isInline = true;
            if ((t == "class" || t == "struct" || t == "union" || t == "enum") && !afterInitializer) {
                // A definition is recorded and passed; an elaborated type
                // name or a forward declaration reads on.
                ReadTypeHead(prefix, t == "enum");
                continue;
            }
            if (t == "operator" && !afterInitializer) {
                // An operator: overloads of the same symbol for other types
                // are no clash.
                ++FAt;
                if (Text(FAt) == "(")
                    FAt += 2;
                while (!AtEnd() && Text(FAt) != "(")
                    ++FAt;
                SkipFunction(true);
                return;
            }
            if (t == "(" && !afterInitializer) {
                // A function: its name is the identifier before the "(".
                const bool named = lastIdentifier != SIZE_MAX && lastIdentifier + 1 == FAt;
                const bool qualified = named && lastIdentifier > 0 && Text(lastIdentifier - 1) == "::";
                if (named && IsFunctionAhead()) {
                    if (!qualified && (isStatic || internal))
                        Add(prefix, FTokens[lastIdentifier]);
                    SkipFunction(qualified);
                    return;
                }
                SkipGroup();  // a constructor-style initializer, or a declarator's parentheses
                continue;
            }
            if (t == "[" || (t == "{" && !afterInitializer)) {
                if (t == "{" && lastIdentifier != SIZE_MAX)
                    names.push_back(lastIdentifier);
                SkipGroup();
                continue;
            }
            if (t == "{") {
                SkipGroup();
                continue;
            }
            if (t == "(") {
                SkipGroup();
                continue;
            }
            if (t == "<" && !afterInitializer) {
                FAt = PastGroup(FAt);
                continue;
            }
            if (t == "=") {
                if (lastIdentifier != SIZE_MAX && !afterInitializer)
                    names.push_back(lastIdentifier);
                afterInitializer = true;
            } else if (t == ",") {
                if (!afterInitializer && lastIdentifier != SIZE_MAX)
                    names.push_back(lastIdentifier);
                afterInitializer = false;
            } else if (t == ";") {
                if (!afterInitializer && lastIdentifier != SIZE_MAX)
                    names.push_back(lastIdentifier);
                ++FAt;
                break;
            } else if (FTokens[FAt].IsIdentifier() && !afterInitializer) {
                lastIdentifier = FAt;
            }
            ++FAt;
        }
        if (!(isStatic || internal || (isConst && !isInline)))
            return;
        for (size_t at : names)
            if (!(at > 0 && Text(at - 1) == "::"))
                Add(prefix, FTokens[at]);
    }

    // True when the "(" at FAt opens a parameter list followed by a body or
    // by the end of a declaration (not a constructor-style initializer).
    bool IsFunctionAhead() const
    {
        size_t at = FAt;
        int depth = 0;
        for (; at < FTokens.size(); ++at) {
            if (Text(at) == "(")
                ++depth;
            else if (Text(at) == ")" && --depth == 0)
                break;
        }
        for (++at; at < FTokens.size(); ++at) {
            const std::string &t = Text(at);
            if (t == "{" || t == ":" || t == "->" || t == "=" || t == ";")
                return t != "=" || Text(at + 1) == "default" || Text(at + 1) == "delete" || Text(at + 1) == "0";
            if (!IsKeyword(t) && t != "&" && t != "(" && t != ")")
                return false;
            if (t == "(") {
                // noexcept(...), throw(...)
                int inner = 0;
                for (; at < FTokens.size(); ++at) {
                    if (Text(at) == "(")
                        ++inner;
                    else if (Text(at) == ")" && --inner == 0)
                        break;
                }
            }
        }
        return false;
    }

    // Past a function's declaration or definition (with a constructor's
    // member initializers).
    void SkipFunction(bool mayInitialize)
    {
        SkipGroup();
        bool initializers = false;
        std::string previous = ")";
        while (!AtEnd()) {
            const std::string &t = Text(FAt);
            if (t == ";") {
                ++FAt;
                return;
            }
            if (t == ":" && mayInitialize)
                initializers = true;
            if (t == "{") {
                const bool memberInit =
                    initializers && (previous == ">" || (!IsKeyword(previous) && std::isalpha(
                                                                                  static_cast<unsigned char>(previous[0]))));
                SkipGroup();
                if (!memberInit)
                    return;
                previous = "}";
                continue;
            }
            if (t == "(" || t == "[") {
                SkipGroup();
                previous = ")";
                continue;
            }
            previous = t;
            ++FAt;
        }
    }

    // The index past the bracketed group (or "<...>") that opens at "at".
    size_t PastGroup(size_t at) const
    {
        const std::string open = Text(at);
        const std::string close = open == "(" ? ")" : open == "[" ? "]" : open == "<" ? ">" : "}";
        int depth = 0;
        for (; at < FTokens.size(); ++at) {
            const std::string &t = Text(at);
            if (open == "<" && (t == "(" || t == "[" || t == "{")) {
                at = PastGroup(at) - 1;
            } else if (t == open) {
                ++depth;
            } else if (t == close && --depth == 0) {
                return at + 1;
            }
        }
        return at;
    }

    // At "class", "struct", "union" or "enum": records a definition's name
    // (and an unscoped enum's enumerators) and moves past its body. Returns
    // false, at the token after the keyword, when there is no body (an
    // elaborated type name or a forward declaration).
    bool ReadTypeHead(const std::string &prefix, bool isEnum)
    {
        ++FAt;
        bool scoped = false;
        if (isEnum && (Text(FAt) == "class" || Text(FAt) == "struct")) {
            scoped = true;
            ++FAt;
        }
        size_t at = FAt;
        while (Text(at) == "[" || Text(at) == "alignas")
            at = PastGroup(Text(at) == "[" ? at : at + 1);
        size_t name = SIZE_MAX;
        bool qualified = false;
        while (at < FTokens.size() && FTokens[at].IsIdentifier() && Text(at) != "final") {
            name = at++;
            if (Text(at) == "<")
                at = PastGroup(at);
            if (Text(at) != "::")
                break;
            qualified = true;
            ++at;
        }
        if (Text(at) == "final")
            ++at;
        if (Text(at) == ":") {
            // Base classes, or an enum's underlying type.
            for (; at < FTokens.size() && Text(at) != "{" && Text(at) != ";";) {
                if (Text(at) == "<" || Text(at) == "(")
                    at = PastGroup(at);
                else
                    ++at;
            }
        }
        if (Text(at) != "{")
            return false;
        if (name != SIZE_MAX && !qualified)
            Add(prefix, FTokens[name]);
        FAt = at;
        if (isEnum && !scoped) {
            // Enumerators: the identifier after "{" or a ",".
            ++FAt;
            bool expectName = true;
            while (!AtEnd() && Text(FAt) != "}") {
                const std::string &t = Text(FAt);
                if (t == "(" || t == "{" || t == "[") {
                    SkipGroup();
                    continue;
                }
                if (t == ",")
                    expectName = true;
                else if (expectName && FTokens[FAt].IsIdentifier()) {
                    Add(prefix, FTokens[FAt]);
                    expectName = false;
                }
                ++FAt;
            }
            ++FAt;
            return true;
        }
        SkipGroup();
        return true;
    }
};

struct Place
{
    std::string File;
    int Line = 0;
};

std::string ReadFile(const std::string &path, bool &ok)
{
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsHeader(const std::string &path)
{
    return path.size() > 2 && (path.compare(path.size() - 2, 2, ".h") == 0 || path.compare(path.size() - 4, 4, ".hpp") == 0);
}

// The clashes of one target, one line each: a name two units define, or a
// name a unit defines that one of the target's headers already gives.
std::vector<std::string> CheckTarget(const std::string &target, const std::vector<std::string> &files)
{
    std::map<std::string, std::vector<Place>> places;
    std::map<std::string, Place> headerNames;
    std::vector<std::string> lines;
    for (const std::string &path : files) {
        bool ok = false;
        const std::string text = ReadFile(path, ok);
        if (!ok) {
            lines.push_back(target + ": cannot read " + path);
            continue;
        }
        const bool header = IsHeader(path);
        Unit unit = Tokenize(text);
        std::vector<Definition> found = Reader(unit.Tokens).Read(header);
        if (header) {
            for (const Definition &d : found)
                headerNames.emplace(d.Name, Place{path, d.Line});
            continue;
        }
        for (const Definition &macro : unit.Macros)
            found.push_back(Definition{"#define " + macro.Name, macro.Line});
        std::set<std::string> seen;
        for (const Definition &d : found)
            if (seen.insert(d.Name).second)
                places[d.Name].push_back(Place{path, d.Line});
    }
    for (const auto &[name, at] : places) {
        const auto inHeader = headerNames.find(name);
        if (inHeader != headerNames.end()) {
            std::string line = target + ": \"" + name + "\" is defined at file scope by";
            for (const Place &p : at)
                line += " " + p.File + ":" + std::to_string(p.Line);
            line += ", and the header " + inHeader->second.File + ":" + std::to_string(inHeader->second.Line)
                    + " gives the name too";
            lines.push_back(line);
            continue;
        }
        if (at.size() < 2)
            continue;
        std::string line = target + ": \"" + name + "\" is defined at file scope by " + std::to_string(at.size())
                           + " units:";
        for (const Place &p : at)
            line += " " + p.File + ":" + std::to_string(p.Line);
        lines.push_back(line);
    }
    return lines;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::cerr << "usage: UnitNames LIST...\n";
        return 2;
    }
    std::vector<std::string> clashes;
    for (int i = 1; i < argc; ++i) {
        std::ifstream list(argv[i]);
        if (!list) {
            std::cerr << "cannot read " << argv[i] << "\n";
            return 2;
        }
        std::string target;
        std::getline(list, target);
        std::vector<std::string> files;
        std::string line;
        while (std::getline(list, line))
            if (!line.empty())
                files.push_back(line);
        for (std::string &clash : CheckTarget(target, files))
            clashes.push_back(std::move(clash));
    }
    for (const std::string &clash : clashes)
        std::cout << clash << "\n";
    if (!clashes.empty()) {
        std::cout << clashes.size()
                  << " file-scope name(s) defined by more than one unit of a target: a batched compile fails on them "
                     "once the units share a batch. Give each name one home (a header both units include).\n";
        return 1;
    }
    return 0;
}
