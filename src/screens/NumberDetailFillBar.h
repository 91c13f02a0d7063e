#pragma once

#include <utility>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/UIProgressBar.h"

namespace cf {

class CubeNumberDetail;

/// A territory count and the bar that shows it on the HUD. Two records are the same bar when
/// they show the same count.
class NumberDetailFillBar {
public:
    NumberDetailFillBar(UIProgressBar& bar, CubeNumberDetail& detail, Subscription subscription)
        : bar_(&bar), detail_(&detail), subscription_(std::move(subscription)) {}

    /// nullptr once the bar's object is destroyed.
    UIProgressBar* ProgressBar() const { return bar_.Get(); }
    CubeNumberDetail& NumberDetail() const { return *detail_; }
    bool operator==(const NumberDetailFillBar& other) const { return detail_ == other.detail_; }

private:
    Ref<UIProgressBar> bar_;
    CubeNumberDetail* detail_;
    // The HUD's subscription to the count's change notification, ended with the record.
    Subscription subscription_;
};

}  // namespace cf
