#include "content/data/ContentKeys.h"

#include <algorithm>

namespace cf::content_keys {

std::optional<PieceField> FindPieceField(std::string_view key) {
    for (const PieceField& field : kPieceFields) {
        if (field.key == key) {
            return field;
        }
    }
    return std::nullopt;
}

bool PieceReads(PieceKind kind, std::string_view key) {
    if (std::find(std::begin(kPiece), std::end(kPiece), key) != std::end(kPiece)) {
        return true;
    }
    const std::optional<PieceField> field = FindPieceField(key);
    return field && std::find(field->kinds.begin(), field->kinds.end(), kind) != field->kinds.end();
}

}  // namespace cf::content_keys
