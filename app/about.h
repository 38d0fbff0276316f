// The About window: the program's heading and version. Modeless and at most
// one at a time; during a run it reopens at the place and size it had when
// it was last closed.
#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "engine/winpos.h"

namespace Ui {
class TfrmAbout;
}

class TfrmAbout : public QWidget {
    Q_OBJECT
public:
    // Creates the window hidden and runs FormCreate.
    explicit TfrmAbout(QWidget* parent = nullptr);
    ~TfrmAbout() override;

    // Places the window by AboutRect, marks it created, writes the caption,
    // the title (edition name and screen text 74 in the screen language of
    // this moment) and the About text.
    void FormCreate();
    // Stores the window's bounds in AboutRect, marks it gone and has it
    // freed once its queued messages are handled.
    void FormClose();

    Ui::TfrmAbout* Form() const { return m_ui.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyAboutRect();

    std::unique_ptr<Ui::TfrmAbout> m_ui;
    int m_copyrightRight = 0; // Copyright keeps this distance to the right edge
};

// True from an About window's creation until it is closed.
extern bool AboutCreated;
// The About window's Left, Top, Width and Height when it was last closed in
// this run (all 0 before that); never stored on disk.
extern common::TWinPos AboutRect;
// The About window of the moment; nullptr once the last one is freed.
extern TfrmAbout* frmAbout;

// The work of the main window's About entry: a new About window unless one
// exists, then that window shown and brought to the front. Returns at once.
void OpenAbout();

// The About text, line by line.
std::vector<std::string> AboutLines();
