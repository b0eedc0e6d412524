// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Turns a program's --help text into a manual page, so that the page says what --help says.
//   help_to_man NAME SECTION SOURCE SUMMARY EXTRA < help.txt > page
// The help is read by its layout: "Usage: NAME ..." and its indented lines are the synopsis;
// a line of text ending in ':' heads a subsection, but "Examples:" a section of its own;
// "  --option ARG   text" is an option, its deeper-indented lines the rest of its text; other
// indented lines keep their layout; the rest is running text. EXTRA, raw roff, is put after
// the description (see also).

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Roff reads a backslash, a leading dot or quote, and '-' (as a hyphen) its own way.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out.front() == '.' || out.front() == '\''))
        out.insert(0, "\\&");
    return out;
}

std::size_t indentOf(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? 0 : first;
}

std::string trimmed(const std::string& line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::cerr << "usage: help_to_man NAME SECTION SOURCE SUMMARY EXTRA < help > page\n";
        return 2;
    }
    const std::string name = argv[1], section = argv[2], source = argv[3], summary = argv[4];
    std::ifstream extraFile(argv[5]);
    if (!extraFile) {
        std::cerr << "help_to_man: cannot read " << argv[5] << '\n';
        return 1;
    }
    std::stringstream extra;
    extra << extraFile.rdbuf();

    std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);)
        lines.push_back(line);
    const std::string usage = "Usage: " + name + " ";
    if (lines.empty() || lines[0].rfind(usage, 0) != 0) {
        std::cerr << "help_to_man: the help does not start with '" << usage << "'\n";
        return 1;
    }

    std::ostream& out = std::cout;
    out << ".\\\" Made from " << name << " --help by help_to_man: edit the help, not this.\n"
        << ".TH " << escaped(name) << ' ' << section << " \"\" \"" << escaped(source)
        << "\" \"Games\"\n"
        << ".SH NAME\n"
        << escaped(name) << " \\- " << escaped(summary) << '\n'
        << ".SH SYNOPSIS\n.nf\n"
        << "\\fB" << escaped(name) << "\\fR " << escaped(lines[0].substr(usage.size())) << '\n';
    std::size_t i = 1;
    const std::string orUsage = "or:  " + name + " ";
    for (; i < lines.size() && !trimmed(lines[i]).empty(); ++i) {
        const std::string more = trimmed(lines[i]);
        if (more.rfind(orUsage, 0) == 0)
            out << "\\fB" << escaped(name) << "\\fR " << escaped(more.substr(orUsage.size()))
                << '\n';
        else
            out << escaped(more) << '\n';
    }
    out << ".fi\n.SH DESCRIPTION\n";

    const std::regex option(R"(^  (-\S+(?: [A-Z]+)?)\s{2,}(.*)$)");
    const std::regex optionAlone(R"(^  (-\S+(?: [A-Z]+)?)$)");
    bool preformatted = false;
    auto endPreformatted = [&] {
        if (preformatted)
            out << ".fi\n";
        preformatted = false;
    };
    std::string state = "text"; // what the last line was
    for (; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string text = trimmed(line);
        std::smatch m;
        if (text.empty()) {
            endPreformatted();
            state = "blank";
        } else if (std::regex_match(line, m, option) || std::regex_match(line, m, optionAlone)) {
            endPreformatted();
            const std::string spec = m[1];
            const std::size_t space = spec.find(' ');
            out << ".TP\n\\fB" << escaped(spec.substr(0, space)) << "\\fR";
            if (space != std::string::npos)
                out << " \\fI" << escaped(spec.substr(space + 1)) << "\\fR";
            out << '\n';
            if (m.size() > 2 && !m[2].str().empty())
                out << escaped(m[2].str()) << '\n';
            state = "option";
        } else if (state == "option" && indentOf(line) > 4) {
            out << escaped(text) << '\n';
        } else if (indentOf(line) > 0) {
            if (!preformatted)
                out << ".PP\n.nf\n";
            preformatted = true;
            out << escaped(line.substr(std::min<std::size_t>(2, indentOf(line)))) << '\n';
            state = "preformatted";
        } else if (line == "Examples:") {
            endPreformatted();
            out << ".SH EXAMPLES\n";
            state = "heading";
        } else if (text.back() == ':' && i + 1 < lines.size() &&
                   std::regex_match(lines[i + 1], m, option)) {
            endPreformatted();
            out << ".SS \"" << escaped(text.substr(0, text.size() - 1)) << "\"\n";
            state = "heading";
        } else {
            endPreformatted();
            if (state != "text")
                out << ".PP\n";
            out << escaped(text) << '\n';
            state = "text";
        }
    }
    endPreformatted();
    out << extra.str();
    return out ? 0 : 1;
}
