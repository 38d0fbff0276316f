#include "app/splash.h"

#include "ui_splash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <algorithm>
#include <chrono>

#include "engine/appstate.h"
#include "app/labels.h"
#include "texts/messtext.h"
#include "app/pictures.h"
#include "app/screentext.h"
#include "platform/qt/qtext.h"
#include "platform/qt/regions.h"
#include "app/startup.h"
#include "app/winbounds.h"

TfrmSplash* frmSplash = nullptr;

namespace {

constexpr int SplashCorner = 60;
constexpr int DefaultBarMax = 12000;
constexpr int MapWaitMs = 2000;

int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TfrmSplash::TfrmSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_ui(std::make_unique<Ui::TfrmSplash>()),
      m_clock(SteadyMs)
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->Shape1->SetPen(QColor(0, 128, 0), 3);
    m_ui->Logo->setPixmap(QPixmap::fromImage(zapp::LogoPicture()));

    QFont fixed = m_ui->Copyright->font();
    fixed.setFixedPitch(true);
    fixed.setStyleHint(QFont::TypeWriter);
    m_ui->Copyright->setFont(fixed);
    QPalette red = m_ui->Copyright->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_ui->Copyright->setPalette(red);

    QPalette highlight = m_ui->Progress2->palette();
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    m_ui->Progress2->setPalette(highlight);

    QPalette navy = m_ui->Label1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_ui->Label1->setPalette(navy);

    // Progress2 is placed by the left edge of its first text and keeps that
    // text's right edge afterwards.
    m_ui->Progress2->setText("....");
    const int width = QFontMetrics(m_ui->Progress2->font()).horizontalAdvance("....");
    m_ui->Progress2->setGeometry(m_ui->Progress2->x(), m_ui->Progress2->y(), width, m_ui->Progress2->height());

    FormCreate();
}

TfrmSplash::~TfrmSplash()
{
    if (frmSplash == this)
        frmSplash = nullptr;
    if (&common::Progress() == this)
        common::SetLoadProgress(nullptr);
}

void TfrmSplash::FormCreate()
{
    platform::SetRoundRectRegion(this, width(), height(), SplashCorner, SplashCorner);
    m_ui->Copyright->setText(platform::CharsetToQ(0, zapp::OwnerCaption));
    common::SplashShowing = true;
    common::SetLoadProgress(this);
    SetProgress1(messtext::Msg(common::ScreenLang, 124) + ".........", common::ScreenLang);
    SetProgress2("....");
    m_ui->ProgressBar1->setMinimum(0);
    SetBarMax(common::ProgressMax == 0 ? DefaultBarMax : common::ProgressMax);
    SetBarPosition(0);
    SetLabel1(common::ApplicationTitle);
}

void TfrmSplash::ShowAndPaint()
{
    zapp::CentreOnPrimaryScreen(*this);
    show();
    raise();
    // The window system maps the window on its own time, and a picture drawn
    // before it is mapped never reaches the screen; the start-up that follows
    // keeps the program busy, so wait (a short while at most) until the
    // window can be seen, then draw it and hand the picture over.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() != nullptr && windowHandle()->isExposed()) && waited.elapsed() < MapWaitMs) {
        QGuiApplication::sync();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!(windowHandle() != nullptr && windowHandle()->isExposed()))
            QThread::msleep(5);
    }
    repaint();
    QGuiApplication::sync();
    m_lastFrame = m_clock();
    m_frameDue = false;
}

// The step's texts change a few times a run: each is drawn in the next frame,
// after the last counter of the step before it. While the window is hidden
// nothing is drawn, and the values go to the controls at once.

void TfrmSplash::SetLabel1(const std::string& text)
{
    FinishFrame();
    m_ui->Label1->setText(platform::CharsetToQ(0, text));
    m_frameDue = true;
}

void TfrmSplash::SetProgress1(const std::string& text, int fontLang)
{
    FinishFrame();
    zapp::ApplyLangFont(m_ui->Progress1, fontLang);
    zapp::SetLabelCaption(m_ui->Progress1, zapp::ToQ(fontLang, text));
    m_frameDue = true;
}

void TfrmSplash::SetProgress2(const std::string& text)
{
    m_counter = text;
    m_counterPending = true;
    if (!isVisible())
        DrawPending();
}

void TfrmSplash::SetBarMax(int32_t max)
{
    FinishFrame();
    // A bar whose range is empty shows empty, as it would with a maximum of
    // 0; Qt would show a busy indicator instead.
    m_barMax = max;
    m_barPosition = std::clamp(m_barPosition, 0, std::max(m_barMax, 0));
    m_ui->ProgressBar1->setMaximum(std::max(max, 1));
    m_ui->ProgressBar1->setValue(m_barMax > 0 ? m_barPosition : 0);
    m_frameDue = true;
}

void TfrmSplash::SetBarPosition(int32_t position)
{
    m_barPosition = std::clamp(position, 0, std::max(m_barMax, 0));
    m_barPending = true;
    if (!isVisible())
        DrawPending();
}

void TfrmSplash::ProcessMessages()
{
    if (m_frameDue || m_clock() - m_lastFrame >= FrameMs)
        ShowFrame();
}

void TfrmSplash::FinishFrame()
{
    if (m_counterPending || m_barPending)
        ShowFrame();
}

void TfrmSplash::SetClock(Clock clock)
{
    m_clock = std::move(clock);
}

void TfrmSplash::DrawPending()
{
    if (m_counterPending)
        zapp::SetLabelCaption(m_ui->Progress2, platform::CharsetToQ(0, m_counter));
    if (m_barPending)
        m_ui->ProgressBar1->setValue(m_barMax > 0 ? m_barPosition : 0);
    m_counterPending = false;
    m_barPending = false;
}

void TfrmSplash::ShowFrame()
{
    DrawPending();
    m_frameDue = false;
    QCoreApplication::processEvents();
    m_lastFrame = m_clock();
}

void RemoveSplash()
{
    if (frmSplash == nullptr)
        return;
    TfrmSplash* splash = frmSplash;
    frmSplash = nullptr;
    common::SetLoadProgress(nullptr);
    splash->FinishFrame();
    splash->hide();
    delete splash;
}
