#pragma once
// Choosing in a combo box as a person does, the item picked from the list (the box's
// activated signal, which the windows react to); and a design standard chosen so in the
// design conditions' ６．設計基準.

#include <gtest/gtest.h>

#include <QComboBox>

#include "ui/design_conditions_window.h"

namespace stelvar::ui {

inline void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The standard of that id, picked from the list; a fatal failure of the caller's test
// where it is not then the one chosen.
inline void PickStandard(DesignConditionsWindow& design, const char* id) {
    const auto& entries = design.Standard().Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].Id == id) Pick(design.StandardBox(), static_cast<int>(i));
    ASSERT_EQ(design.Standard().Profile().Id, id);
}

}  // namespace stelvar::ui
