#pragma once

#include <glm/vec4.hpp>

namespace cf {

// The colours the game's screens, icons and pieces are drawn in, so that one screen's white,
// ink or dimmed backdrop is every screen's.

inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kClear{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr glm::vec4 kSoft{1.0f, 1.0f, 1.0f, 0.75f};
inline constexpr glm::vec4 kPill{1.0f, 1.0f, 1.0f, 0.94f};
inline constexpr glm::vec4 kSlotFrame{1.0f, 1.0f, 1.0f, 0.12f};
inline constexpr glm::vec4 kShade{0.78f, 0.78f, 0.78f, 1.0f};
inline constexpr glm::vec4 kCloud{0.94f, 0.95f, 0.98f, 1.0f};
inline constexpr glm::vec4 kUnownedBar{0.86f, 0.88f, 0.92f, 1.0f};
inline constexpr glm::vec4 kSwitchOff{0.74f, 0.76f, 0.82f, 1.0f};

/// Text and outlines: dark, a lighter slate for the HUD's captions, muted for secondary text.
inline constexpr glm::vec4 kInk{0.16f, 0.18f, 0.28f, 1.0f};
inline constexpr glm::vec4 kSlateInk{0.25f, 0.29f, 0.40f, 1.0f};
inline constexpr glm::vec4 kMutedInk{0.45f, 0.48f, 0.58f, 1.0f};
inline constexpr glm::vec4 kCharcoal{0.1f, 0.1f, 0.12f, 1.0f};

/// Backdrops over the arena: a screen that asks for a choice, a lighter one that lets play
/// show through, the tutorial's hint panel, a bar's empty track and the transition's wipe.
inline constexpr glm::vec4 kDim{0.03f, 0.05f, 0.10f, 0.78f};
inline constexpr glm::vec4 kLightDim{0.03f, 0.05f, 0.10f, 0.45f};
inline constexpr glm::vec4 kHintPanel{0.05f, 0.07f, 0.13f, 0.7f};
inline constexpr glm::vec4 kTrack{0.06f, 0.08f, 0.14f, 0.55f};
inline constexpr glm::vec4 kWipe{0.08f, 0.10f, 0.18f, 1.0f};

inline constexpr glm::vec4 kGo{0.25f, 0.78f, 0.42f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.77f, 0.22f, 1.0f};
inline constexpr glm::vec4 kGoldEdge{0.86f, 0.58f, 0.12f, 1.0f};
inline constexpr glm::vec4 kGem{0.62f, 0.36f, 0.98f, 1.0f};
inline constexpr glm::vec4 kCoral{0.96f, 0.40f, 0.38f, 1.0f};
inline constexpr glm::vec4 kSky{0.33f, 0.56f, 0.98f, 1.0f};
inline constexpr glm::vec4 kAzure{0.20f, 0.62f, 0.98f, 1.0f};

/// The tutorial's pointing hand.
inline constexpr glm::vec4 kHand{1.0f, 0.93f, 0.84f, 1.0f};
inline constexpr glm::vec4 kHandEdge{0.16f, 0.18f, 0.26f, 0.9f};

}  // namespace cf
