#pragma once
// The preferences window ("+++ Settings +++") and its four pages of application settings,
// written to the configuration at exit as the Settings and Display masks. Options marked " *)"
// change only their edited copies and act after a restart.

#include "notebookframe.h"
#include "optionspanel.h"

class DisplaySettingsPanel;
class wxCheckBox;
class wxRadioBox;
class wxStaticBitmap;
class wxStaticText;

class PreferencesNotebook : public PanelNotebook {
public:
    PreferencesNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                        long style, const wxString& name);

    void logchange() override;
    void commit() override;

    int m_iRequiredWidth = 0;
    int m_iRequiredHeight = 0;
    DisplaySettingsPanel* m_pDisplayPage = nullptr;

private:
    void require(int width, int height);
};

class MoreOptionsFrame : public MyNotebookFrame {
public:
    MoreOptionsFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size);

    void showhelp() override;
    void onclosing() override;
};

// A page of check boxes, each bound to one working value.
class CheckBoxesPanel : public LabelledOptionsPanel {
public:
    using LabelledOptionsPanel::LabelledOptionsPanel;

    void updatechangemarks(int rebuilt) override;

protected:
    wxCheckBox* addcheckbox(wxWindowID id, const wxString& label, bool* working, bool labelled);
    void setboxes();

    struct Box {
        wxCheckBox* control;
        bool* working;
    };
    std::vector<Box> m_aBoxes;
};

class GeneralSettingsPanel : public CheckBoxesPanel {
public:
    explicit GeneralSettingsPanel(PanelNotebook* parent);

    void reload() override;
    void apply() override;
    void setdefaults() override;
    int getnotewidth() const;

private:
    // Bits 0, 24, 14, 3, 6 and 7: the order of the boxes.
    bool m_abWorking[6];
    wxCheckBox* m_pExportBox;
    wxStaticText* m_pNote;
};

class CalculationSettingsPanel : public CheckBoxesPanel {
public:
    explicit CalculationSettingsPanel(PanelNotebook* parent);

    void reload() override;
    void apply() override;
    void setdefaults() override;

private:
    // Bits 2, 5 and 20.
    bool m_abWorking[3];
};

class ViewSettingsPanel : public OptionsPanel {
public:
    explicit ViewSettingsPanel(PanelNotebook* parent);

    void reload() override;
    void updatechangemarks(int rebuilt) override;
    void apply() override;
    void setdefaults() override;
    // The row of the colours box and the preview.
    int getrowwidth() const;
    int getcoloursbottom() const;

private:
    void drawpreview();

    int m_iRepresentation; // 2 x favourites + coloured
    int m_iColourStyle;
    wxRadioBox* m_pRepresentation;
    wxRadioBox* m_pColours;
    wxStaticText* m_pStyleName;
    wxStaticBitmap* m_apPreview[3][13];
};

class DisplaySettingsPanel : public CheckBoxesPanel {
public:
    explicit DisplaySettingsPanel(PanelNotebook* parent);

    void reload() override;
    void apply() override;
    void setdefaults() override;

private:
    void relabel();

    bool m_abWorking[10];
};
