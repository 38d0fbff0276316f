#include "app/about.h"

#include "ui_about.h"

#include <QApplication>
#include <QCloseEvent>
#include <QResizeEvent>

#include "app/labels.h"
#include "app/pictures.h"
#include "app/screentext.h"
#include "app/startup.h"
#include "app/winbounds.h"
#include "engine/appstate.h"
#include "platform/qt/guarded.h"
#include "platform/qt/qtext.h"
#include "texts/messtext.h"

bool AboutCreated = false;
common::TWinPos AboutRect;
TfrmAbout* frmAbout = nullptr;

std::vector<std::string> AboutLines()
{
    return {"---------- Electronic Vocabulary List ----------", " ", "Version " + common::VersionText};
}

void OpenAbout()
{
    if (!AboutCreated)
        frmAbout = new TfrmAbout();
    frmAbout->show();
    frmAbout->raise();
    frmAbout->activateWindow();
}

namespace {

// The window's first place on the screen; the form gives its size.
constexpr int DesignLeft = 247;
constexpr int DesignTop = 127;

} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QWidget(parent, Qt::Window), m_ui(std::make_unique<Ui::TfrmAbout>())
{
    m_ui->setupUi(this);
    move(DesignLeft, DesignTop);
    setWindowIcon(zapp::ProgramIcon());

    zapp::StyleCopyright(m_ui->Copyright, 7);

    QFont memo = m_ui->Memo1->font();
    memo.setPixelSize(12);
    memo.setFixedPitch(true);
    m_ui->Memo1->setFont(memo);
    QPalette colours = m_ui->Memo1->palette();
    // The memo's background is the colour the system draws menu texts in.
    colours.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Active, QPalette::WindowText));
    colours.setColor(QPalette::Text, Qt::yellow);
    m_ui->Memo1->setPalette(colours);

    m_copyrightRight = width() - (m_ui->Copyright->x() + m_ui->Copyright->width());
    platform::Guarded([this] { FormCreate(); });
}

TfrmAbout::~TfrmAbout()
{
    if (frmAbout == this)
        frmAbout = nullptr;
}

void TfrmAbout::FormCreate()
{
    ApplyAboutRect();
    AboutCreated = true;
    zapp::SetLabelCaption(m_ui->Copyright, platform::CharsetToQ(0, zapp::OwnerCaption));
    const int l = common::ScreenLang;
    setWindowTitle(zapp::ToQ(l, common::EditionName + " " + messtext::Msg(l, 74)));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    m_ui->Memo1->clear();
    for (const std::string& line : AboutLines())
        m_ui->Memo1->appendPlainText(platform::CharsetToQ(0, line));
}

// The remembered bounds are applied part by part; a part that is 0 was
// never stored and leaves the design value. Bounds off every screen, or
// smaller than the design, give the design place and size.
void TfrmAbout::ApplyAboutRect()
{
    const QRect bounds = zapp::StoredBounds(AboutRect, QRect(DesignLeft, DesignTop, width(), height()));
    move(bounds.topLeft());
    resize(bounds.size());
}

void TfrmAbout::FormClose()
{
    common::SetWinPos(AboutRect, x(), y(), width(), height());
    AboutCreated = false;
    deleteLater();
}

void TfrmAbout::closeEvent(QCloseEvent* event)
{
    platform::Guarded([this] { FormClose(); });
    event->accept();
}

void TfrmAbout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Copyright is anchored to the top right corner.
    QLabel* label = m_ui->Copyright;
    label->move(width() - m_copyrightRight - label->width(), label->y());
}
