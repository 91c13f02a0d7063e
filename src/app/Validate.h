#pragma once

#include <iosfwd>
#include <string>

namespace cf {

/// `chromafield validate [CONTENT_DIR]`: reads the content as the game does at its start and
/// prints one line per problem to `out`. Returns 0 when there is none, else 1.
int RunValidate(const std::string& contentDir, std::ostream& out);

}  // namespace cf
