#pragma once

#include <string>
#include <vector>

namespace cf {

/// One thing wrong in a data file: the file, where in it (a key or JSON path such as
/// `pieces[2].value`, a layout line, or empty for the whole file) and what is wrong.
struct ContentProblem {
    std::string file;
    std::string path;
    std::string message;

    /// "file: path: message", the form error lines use.
    std::string Text() const;
};

using ContentProblems = std::vector<ContentProblem>;

/// Every problem's text, one a line.
std::string ProblemsText(const ContentProblems& problems);

}  // namespace cf
