#pragma once
// What the Calculate command and the engine host need of the calculation window, which lives in
// a library the shell does not link: its command flags, its commands, its gauges and texts.

#include "documenttoolwindow.h"
#include "enginehost.h"

class wxFrame;
class wxString;

class CalculationWindow : public DocumentToolWindow {
public:
    // Nothing of a calculation window changes with the document.
    void reload() override {}

    // The five flags the calculation polls and the window's commands set.
    virtual CalculationFlags& getflags() = 0;
    virtual wxFrame* getframe() = 0;
    // Widens the window by what its labels measured beyond their places.
    virtual void fitwidth() = 0;
    virtual void enablemenuitem(int id, bool enable) = 0;
    virtual void enabletool(int id, bool enable) = 0;
    virtual void setgauge(CalcGauge gauge, int index, int value, CalcColour colour) = 0;
    virtual void setlabel(CalcLabel label, int index, const wxString& text) = 0;
    virtual int gettextwidth(const wxString& text) = 0;
    // Draws what changed at once: the calculation does not return to the event loop for it.
    virtual void updatenow() = 0;
    // Draws the whole window again, at once.
    virtual void redraw() = 0;
    // The animation of a running calculation, when the window has one.
    virtual void startanimation() = 0;
    virtual void stopanimation() = 0;
};
