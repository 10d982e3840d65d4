#pragma once
// The monkey's pointer, buttons and keys, given as a user gives them: through the X server's test
// extension, on a connection of its own. Nothing here runs an event loop or reads a window of the
// program, so no window can go in the middle of an action (wx's input simulator runs the loop
// while it waits for its events, and reads the top window before and after). The events reach the
// program as a user's do, through the server and the window manager's grabs, and are handled once
// the program's loop takes them.
//
// Each call returns once the server has handled the input and the events it sent the program
// straight away wait in the program's own queue, so that "the toolkit has events pending" tells
// whether the program has taken them yet. Input the window manager takes first (its keys, such as
// Alt+F4, and the clicks it grabs to raise a window) reaches the program, or sets off the window
// manager's own requests to it, only once the window manager has handled it: a busy one holds
// the keyboard or the pointer meanwhile. Each call therefore also asks the window manager a
// question it answers in turn (a window's frame extents); once it has answered,
// windowmanagercaughtup() brings what it let through into the program's queue. Coordinates are
// the screen's, as wx gives them on an unscaled display (the tests' displays are).

class XTestInput {
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Null when the display is open and has the test extension, else why it cannot give input.
    const char* fault() const { return m_fault; }

    void move(int x, int y);
    // A button (1 left, 2 middle, 3 right) pressed and released. A double click is two of them,
    // the second given once the program has handled the first.
    void click(int button);
    // A key of a wx key code (a letter's key for 'A' to 'Z') with wxMOD_ALT, wxMOD_CONTROL,
    // wxMOD_SHIFT and wxMOD_META held around it; Shift too where the keyboard has the key's
    // symbol on its shifted level ('+' on most). False when the keyboard has no such key.
    bool key(int code, int modifiers);
    // Each character of the text (ASCII) typed as its key, shifted where the keyboard has it so.
    bool text(const char* ascii);

    // Whether the window manager has handled all input given so far (true at once without a
    // window manager that answers the question); once it has, what it let through waits in the
    // program's queue.
    bool windowmanagercaughtup();

private:
    void keyevent(unsigned keycode, bool down);
    bool press(unsigned long symbol, int modifiers);
    void deliver();

    void* m_display = nullptr; // Display*
    const char* m_fault = nullptr;
    unsigned long m_probe = 0;    // a window of ours, never shown, that the question is about
    unsigned long m_request = 0;  // the question's atom, when the window manager answers it
    unsigned long m_extents = 0;  // the answer's property
    unsigned long m_asked = 0;    // questions asked
    unsigned long m_answered = 0; // and answered
};
