// The back office.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Administración de datos KVO"));
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Administración de datos KVO"));
    ventana.resize(1024, 768);
    ventana.show();
    return app.exec();
}
