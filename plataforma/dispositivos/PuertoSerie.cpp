#include "plataforma/dispositivos/PuertoSerie.h"

#include <QDir>
#include <QSerialPort>
#include <QThread>

#include <string_view>
#include <termios.h>
#include <unistd.h>

namespace plataforma::dispositivos {

namespace {

// Time a write may take before the device counts as gone.
constexpr std::chrono::milliseconds kWriteTime{1000};

class SerialLink : public ByteLink {
public:
    // A relative path is taken from the working folder.
    explicit SerialLink(const QString& path) : path_(QDir::current().absoluteFilePath(path)) {
        port_.setPortName(path_);
    }

    void open(const SerialSettings& s) {
        if (!port_.open(QIODevice::ReadWrite))
            throw DeviceError(QStringLiteral("No se puede abrir el puerto serie %1: %2.")
                                  .arg(path_, port_.errorString())
                                  .toStdString());
        // A pseudo-terminal (a simulated device) carries whole bytes and has no
        // framing: it refuses 7 data bits and may refuse a parity, so it gets none.
        const bool framing = isPseudoTerminal(port_.handle()) ||
                             (port_.setDataBits(QSerialPort::DataBits(s.dataBits)) &&
                              port_.setParity(s.parity == Parity::Odd    ? QSerialPort::OddParity
                                              : s.parity == Parity::Even ? QSerialPort::EvenParity
                                                                         : QSerialPort::NoParity) &&
                              port_.setStopBits(s.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop));
        const bool ok = port_.setBaudRate(s.baudRate) && framing && port_.setFlowControl(QSerialPort::NoFlowControl);
        if (!ok)
            throw DeviceError(QStringLiteral("No se puede configurar el puerto serie %1: %2.")
                                  .arg(path_, port_.errorString())
                                  .toStdString());
        // A device that keeps sending (a scale that streams its weight) fills at most
        // this much between two readings; the rest waits in the system's queue.
        port_.setReadBufferSize(4096);
        // A line without modem signals (a pseudo-terminal) refuses these: nothing is lost.
        port_.setDataTerminalReady(false);
        port_.setRequestToSend(false);
        port_.clearError();
    }

    bool write(const QByteArray& bytes) override {
        if (port_.write(bytes) != bytes.size()) return false;
        const QDeadlineTimer deadline(kWriteTime);
        while (port_.bytesToWrite() > 0)
            if (!port_.waitForBytesWritten(int(deadline.remainingTime()))) return false;
        return true;
    }

    void discardInput() override {
        port_.clear(QSerialPort::Input);
        port_.readAll();
    }

    int readByte(const QDeadlineTimer& deadline) override {
        while (port_.bytesAvailable() == 0) {
            if (deadline.hasExpired() || !port_.waitForReadyRead(int(deadline.remainingTime()))) return -1;
        }
        char c = 0;
        return port_.getChar(&c) ? static_cast<unsigned char>(c) : -1;
    }

    void pause(std::chrono::milliseconds gap) override {
        ::tcdrain(port_.handle());
        QThread::msleep(static_cast<unsigned long>(gap.count()));
    }

private:
    static bool isPseudoTerminal(int fd) {
        char name[64];
        return ::ttyname_r(fd, name, sizeof name) == 0 && std::string_view(name).starts_with("/dev/pts/");
    }

    QString path_;
    QSerialPort port_;
};

}  // namespace

std::unique_ptr<ByteLink> openSerialPort(const QString& path, const SerialSettings& settings) {
    auto link = std::make_unique<SerialLink>(path);
    link->open(settings);
    return link;
}

}  // namespace plataforma::dispositivos
