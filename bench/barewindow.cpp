// The floor of the start-up benchmark: a bare Qt Widgets window of the main
// window's size holding an empty table view, with nothing read at start-up.
#include <QApplication>
#include <QMainWindow>
#include <QTableView>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.setCentralWidget(new QTableView(&window));
    window.resize(849, 562);
    window.show();
    return application.exec();
}
