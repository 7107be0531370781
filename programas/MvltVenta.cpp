// The sales terminal.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("KVO Res"));
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("KVO Res"));
    ventana.resize(1024, 768);
    ventana.show();
    return app.exec();
}
