#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace soporte {

// A pseudo-terminal pair standing for a serial cable: the program opens ruta() as
// its serial port, the test plays the device at the other end. The test keeps
// the program's end open as well, so that the pair lives while the program opens
// and closes its port.
class Pseudoterminal {
public:
    Pseudoterminal();
    ~Pseudoterminal();
    Pseudoterminal(const Pseudoterminal&) = delete;
    Pseudoterminal& operator=(const Pseudoterminal&) = delete;

    QString ruta() const { return ruta_; }

    // Sends bytes to the program and waits until they are in its input queue.
    void escribir(const QByteArray& bytes);
    // The bytes that the program sent, until n have come or the limit passes.
    QByteArray leer(int n, std::chrono::milliseconds limite = std::chrono::seconds(5));
    // The termios line settings of the program's end.
    struct Linea {
        int baudios = 0;
        int bitsDatos = 0;
        char paridad = 'N';
        int bitsParada = 1;
    };
    Linea linea() const;

    // A device that answers by itself on its own thread: each byte the program
    // sends goes to the function, and what it returns goes back at once. Until
    // the responder is stopped (or destroyed), leer() must not be used.
    class Responder {
    public:
        Responder(Pseudoterminal& pty, std::function<QByteArray(char)> respuesta);
        ~Responder();
        // Everything the program sent so far.
        QByteArray recibido();
        // The next n bytes that the program sends (fewer when they do not come
        // within the limit).
        QByteArray siguientes(int n, std::chrono::milliseconds limite = std::chrono::seconds(5));

    private:
        Pseudoterminal& pty_;
        std::function<QByteArray(char)> respuesta_;
        std::atomic<bool> parar_{false};
        std::mutex mutex_;
        QByteArray recibido_;
        qsizetype leidos_ = 0;  // of recibido_, by siguientes()
        std::thread hilo_;
    };

private:
    int maestro_ = -1;
    int esclavo_ = -1;
    QString ruta_;
};

}  // namespace soporte
