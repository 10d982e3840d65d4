#pragma once
// The mnemonics of a window's labels, pressed as a user presses them: Alt with the underlined
// letter of a static text goes to the control after it, of a static box's or a radio box's title
// into the box. A mnemonic that finds no control makes GTK warn, which fails the test by itself.

#include "gtkreadback.h"
#include "keys.h"
#include "windowlayout.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace labelmnemonics {

// The letter after the label's mnemonic mark, upper case; none when the label has no mnemonic.
inline int letter(const wxString& label) {
    for (size_t i = 0; i + 1 < label.length(); ++i) {
        if (label[i] != wxT('&'))
            continue;
        if (label[i + 1] != wxT('&'))
            return static_cast<int>(wxToupper(label[i + 1]));
        ++i;
    }
    return 0;
}

// Alt with the letter, through the X server. The toolkit takes a mnemonic before the program
// sees the key, so no key event of ours says it arrived: the caller waits for what it does.
inline void pressalt(int key) {
    wxUIActionSimulator keys;
    keys.Char(key, wxMOD_ALT);
}

inline bool islabel(const wxWindow* window) {
    return dynamic_cast<const wxStaticText*>(window) || dynamic_cast<const wxStaticBox*>(window) ||
           dynamic_cast<const wxRadioBox*>(window);
}

// A control disabled for now still stands for its label.
inline bool takesfocus(wxWindow* window) {
    return window->IsShownOnScreen() && window->AcceptsFocusFromKeyboard() &&
           window->GetChildren().empty() && !dynamic_cast<wxStaticText*>(window) &&
           !dynamic_cast<wxStaticBox*>(window);
}

inline void collect(wxWindow* parent, std::vector<wxWindow*>& labels,
                    std::vector<wxWindow*>& controls) {
    for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        if (islabel(child) && letter(child->GetLabel()))
            labels.push_back(child);
        if (takesfocus(child) || dynamic_cast<wxRadioBox*>(child))
            controls.push_back(child);
        collect(child, labels, controls);
    }
}

// The control a label names: a radio box names itself; a static box, the first control inside
// its frame; a static text, the nearest control beside it on its right, or else the next control
// after it among its siblings.
inline wxWindow* control(wxWindow* label) {
    if (dynamic_cast<wxRadioBox*>(label))
        return label;
    if (auto* box = dynamic_cast<wxStaticBox*>(label)) {
        const wxRect frame = box->GetRect();
        for (wxWindow* sibling : box->GetParent()->GetChildren())
            if (sibling != box && takesfocus(sibling) && frame.Contains(sibling->GetRect()))
                return sibling;
        return nullptr;
    }
    const wxWindowList& siblings = label->GetParent()->GetChildren();
    const wxRect own = label->GetRect();
    wxWindow* beside = nullptr;
    for (wxWindow* sibling : siblings) {
        const wxRect rect = sibling->GetRect();
        if (sibling == label || !(takesfocus(sibling) || dynamic_cast<wxRadioBox*>(sibling)) ||
            rect.GetLeft() < own.GetRight() || rect.GetBottom() < own.GetTop() ||
            rect.GetTop() > own.GetBottom())
            continue;
        if (!beside || rect.GetLeft() < beside->GetRect().GetLeft())
            beside = sibling;
    }
    if (beside)
        return beside;
    bool after = false;
    for (wxWindow* sibling : siblings) {
        if (after && (takesfocus(sibling) || dynamic_cast<wxRadioBox*>(sibling)))
            return sibling;
        after = after || sibling == label;
    }
    return nullptr;
}

// Presses every label's mnemonic in the window, each time from another control, and expects the
// focus to reach the control the label names. Answers the number of labels pressed.
inline int pressall(wxTopLevelWindow* window, const wxString& name) {
    // Each label's control is found by where it stands: judged once the window has settled.
    if (const ::testing::AssertionResult settled = windowlayout::awaitsettled(window); !settled) {
        ADD_FAILURE() << name << ": " << settled.message();
        return 0;
    }
    std::vector<wxWindow*> labels;
    std::vector<wxWindow*> controls;
    collect(window, labels, controls);
    for (wxWindow* label : labels) {
        wxWindow* target = control(label);
        EXPECT_NE(target, nullptr)
            << name << ": \"" << label->GetLabel() << "\" stands before no control";
        if (!target)
            continue;
        // From a button: a number field takes Alt with a letter as a character it refuses.
        wxWindow* from = nullptr;
        for (wxWindow* other : controls)
            if (other != target && other->IsEnabled() && dynamic_cast<wxButton*>(other)) {
                from = other;
                break;
            }
        if (from) {
            from->SetFocus();
            pumpuntil([from] { return gtkreadback::focusinside(from); }, 1000);
        }
        // Only an enabled control can take the focus: the test enables what it presses.
        EXPECT_TRUE(target->IsEnabled()) << name << ": \"" << label->GetLabel() << "\"";
        if (!target->IsEnabled())
            continue;
        // A letter that another mnemonic of the window shares takes the focus round them all.
        bool reached = false;
        for (int press = 0; press < 3 && !reached; ++press) {
            pressalt(letter(label->GetLabel()));
            reached = pumpuntil([target] { return gtkreadback::focusinside(target); }, 1000);
        }
        EXPECT_TRUE(reached) << name << ": Alt+" << static_cast<char>(letter(label->GetLabel()))
                             << " of \"" << label->GetLabel() << "\" goes to "
                             << target->GetClassInfo()->GetClassName();
    }
    return static_cast<int>(labels.size());
}

} // namespace labelmnemonics
