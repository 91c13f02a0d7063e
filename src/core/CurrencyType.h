#pragma once

namespace cf {

/// The two balances of the game: cash and gems.
enum class CurrencyType { Coin = 0, Gem = 1 };

}  // namespace cf
