#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <chrono>
#include <memory>
#include <stdexcept>

// Serial devices (scales, pole displays) as a link of bytes, and the serial
// port that carries it.
namespace plataforma::dispositivos {

// A link of bytes to a device. Tests put a fake in place of the serial port.
class ByteLink {
public:
    virtual ~ByteLink() = default;
    // Sends the bytes and waits until they have left; false when they could not be
    // written (the device is gone or does not take them).
    virtual bool write(const QByteArray& bytes) = 0;
    // Drops whatever has arrived and not been read.
    virtual void discardInput() = 0;
    // The next byte that arrives before the deadline (0 to 255); -1 when none does.
    virtual int readByte(const QDeadlineTimer& deadline) = 0;
    // A silence on the line, after what was written has gone out.
    virtual void pause(std::chrono::milliseconds gap) = 0;
};

enum class Parity { None, Odd, Even };

struct SerialSettings {
    qint32 baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
};

// A serial device that cannot be opened or set up; what() names the device and
// the reason in Spanish.
class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens the serial device at path (such as /dev/ttyUSB0; a relative path is taken
// from the working folder) with the line settings, no flow control and DTR and
// RTS off. A pseudo-terminal, which stands for a device in tests and trials,
// takes the speed only. Throws DeviceError.
std::unique_ptr<ByteLink> openSerialPort(const QString& path, const SerialSettings& settings);

}  // namespace plataforma::dispositivos
