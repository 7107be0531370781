/*
 * A POSIX pseudo-terminal pair stands in for a serial device in tests. The constructor opens and
 * unlocks the master, then opens the slave in raw mode; the program under test opens the slave by
 * its path. escribir writes to the master and waits until the bytes reach the slave's input queue,
 * and leer polls the master until a deadline. A Responder takes over the master on its own thread,
 * answering each byte and keeping everything received behind a mutex.
 */
#include "soporte/Pseudoterminal.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace soporte {

namespace {

using Reloj = std::chrono::steady_clock;

// Gives the time left until the deadline as a poll() timeout. It is clamped at 0 because a
// negative timeout would make poll wait forever.
int milisegundosHasta(Reloj::time_point fin) {
    const auto quedan = std::chrono::duration_cast<std::chrono::milliseconds>(fin - Reloj::now()).count();
    return quedan > 0 ? int(quedan) : 0;
}

}  // namespace

Pseudoterminal::Pseudoterminal() {
    // O_NOCTTY keeps the terminal from becoming the test process's controlling terminal.
    maestro_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (maestro_ < 0 || ::grantpt(maestro_) != 0 || ::unlockpt(maestro_) != 0)
        throw std::runtime_error("no se puede crear un pseudoterminal");
    ruta_ = QString::fromLocal8Bit(::ptsname(maestro_));
    // The slave is opened by the same name ruta_ holds, and it stays open in this object until the
    // destructor.
    esclavo_ = ::open(::ptsname(maestro_), O_RDWR | O_NOCTTY);
    if (esclavo_ < 0) throw std::runtime_error("no se puede abrir el pseudoterminal");
    // Raw from the start: what the test writes before the program sets its line is
    // neither echoed nor held for a line end.
    termios t{};
    ::tcgetattr(esclavo_, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(esclavo_, TCSANOW, &t);
}

Pseudoterminal::~Pseudoterminal() {
    if (esclavo_ >= 0) ::close(esclavo_);
    if (maestro_ >= 0) ::close(maestro_);
}

void Pseudoterminal::escribir(const QByteArray& bytes) {
    // Counts the bytes already waiting on the slave, so the wait below looks for this write's
    // bytes on top of them.
    int antes = 0;
    ::ioctl(esclavo_, FIONREAD, &antes);
    if (::write(maestro_, bytes.constData(), size_t(bytes.size())) != bytes.size())
        throw std::runtime_error("no se puede escribir en el pseudoterminal");
    // Waits up to 5 s for the bytes to reach the slave's queue. On timeout, or if the ioctl fails,
    // it returns without an error.
    const auto fin = Reloj::now() + std::chrono::seconds(5);
    int ahora = 0;
    while (::ioctl(esclavo_, FIONREAD, &ahora) == 0 && ahora < antes + bytes.size() && Reloj::now() < fin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QByteArray Pseudoterminal::leer(int n, std::chrono::milliseconds limite) {
    const auto fin = Reloj::now() + limite;
    QByteArray leido;
    while (leido.size() < n) {
        // Each pass waits only for the time left, so the whole call stays within limite however
        // many reads it takes.
        pollfd p{maestro_, POLLIN, 0};
        if (::poll(&p, 1, milisegundosHasta(fin)) <= 0) break;
        char b[256];
        // Never reads past n. For example, with n = 300 and 256 bytes already read, it asks for at
        // most 44.
        const ssize_t r = ::read(maestro_, b, std::min<size_t>(sizeof b, size_t(n - leido.size())));
        if (r <= 0) break;
        leido.append(b, r);
    }
    return leido;
}

Pseudoterminal::Linea Pseudoterminal::linea() const {
    termios t{};
    ::tcgetattr(esclavo_, &t);
    Linea l;
    // Only 9600 and 19200 baud are recognised; any other output speed reports -1.
    switch (::cfgetospeed(&t)) {
    case B9600: l.baudios = 9600; break;
    case B19200: l.baudios = 19200; break;
    default: l.baudios = -1;
    }
    switch (t.c_cflag & CSIZE) {
    case CS5: l.bitsDatos = 5; break;
    case CS6: l.bitsDatos = 6; break;
    case CS7: l.bitsDatos = 7; break;
    // CS8, and any size value not listed, reports 8.
    default: l.bitsDatos = 8;
    }
    // With PARENB off there is no parity; with it on, PARODD chooses odd over even.
    l.paridad = !(t.c_cflag & PARENB) ? 'N' : (t.c_cflag & PARODD) ? 'O' : 'E';
    l.bitsParada = (t.c_cflag & CSTOPB) ? 2 : 1;
    return l;
}

Pseudoterminal::Responder::Responder(Pseudoterminal& pty, std::function<QByteArray(char)> respuesta)
    : pty_(pty), respuesta_(std::move(respuesta)) {
    // The thread uses this, so the Responder must not be moved. The destructor joins the thread
    // before any member is destroyed.
    hilo_ = std::thread([this] {
        while (!parar_) {
            pollfd p{pty_.maestro_, POLLIN, 0};
            // A 5 ms poll means the stop flag is checked often; on timeout the loop simply goes
            // round again.
            if (::poll(&p, 1, 5) <= 0) continue;
            char b = 0;
            if (::read(pty_.maestro_, &b, 1) != 1) continue;
            {
                // Each byte is recorded before the answer is written, so siguientes() sees it even
                // if the answer write fails.
                std::lock_guard<std::mutex> cerrojo(mutex_);
                recibido_.append(b);
            }
            const QByteArray r = respuesta_(b);
            // A failed or short write of an answer ends the thread. Later bytes are then neither
            // recorded nor answered.
            if (!r.isEmpty() && ::write(pty_.maestro_, r.constData(), size_t(r.size())) != r.size()) return;
        }
    });
}

Pseudoterminal::Responder::~Responder() {
    // The flag is set before join, so the loop leaves within about one poll period.
    parar_ = true;
    hilo_.join();
}

QByteArray Pseudoterminal::Responder::recibido() {
    std::lock_guard<std::mutex> cerrojo(mutex_);
    return recibido_;
}

QByteArray Pseudoterminal::Responder::siguientes(int n, std::chrono::milliseconds limite) {
    const auto fin = Reloj::now() + limite;
    for (;;) {
        {
            std::lock_guard<std::mutex> cerrojo(mutex_);
            // Returns once n unread bytes are there or the deadline has passed. In the second case
            // fewer come back, possibly none, and only those count as read.
            if (recibido_.size() - leidos_ >= n || Reloj::now() >= fin) {
                const QByteArray r = recibido_.mid(leidos_, n);
                leidos_ += r.size();
                return r;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace soporte
