#include "platform/qt/qt_serial_port.h"

#include <QMetaObject>
#include <algorithm>

namespace vadoreru {

namespace {

QSerialPort::Parity QtParity(int parity) {
    switch (parity) {
        case LineSettings::kOdd:
            return QSerialPort::OddParity;
        case LineSettings::kEven:
            return QSerialPort::EvenParity;
        case LineSettings::kMark:
            return QSerialPort::MarkParity;
        case LineSettings::kSpace:
            return QSerialPort::SpaceParity;
        default:
            return QSerialPort::NoParity;
    }
}

QSerialPort::FlowControl QtFlow(const LineSettings& s) {
    // Qt knows one flow control at a time; hardware wins when both are chosen.
    if (s.HardwareHandshake()) return QSerialPort::HardwareControl;
    if (s.SoftwareFlow()) return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

// The errors that mean the device has gone or can no longer be used.
bool MeansLinkLost(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ResourceError:
        case QSerialPort::ReadError:
        case QSerialPort::WriteError:
        case QSerialPort::PermissionError:
            return true;
        default:
            return false;
    }
}

// Qt's own error text is often that of an earlier system call; these say what happened.
std::string LossReason(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::ResourceError:
            return "the device has gone (cable or adapter removed, or the far end hung up)";
        case QSerialPort::ReadError:
            return "reading from the device failed (cable or adapter removed, or the far end "
                   "hung up?)";
        case QSerialPort::WriteError:
            return "writing to the device failed";
        default:
            return "the device may no longer be used (permission withdrawn)";
    }
}

}  // namespace

QtSerialPort::QtSerialPort() : port_(std::make_unique<QSerialPort>()) {}

QtSerialPort::~QtSerialPort() {
    Disconnect();
    if (port_->isOpen()) port_->close();
}

bool QtSerialPort::Open(const LineSettings& settings) {
    if (open_) Close();
    ++openings_;
    lost_ = false;
    unwritten_.clear();
    completions_ = 0;
    lineEvent_ = false;
    // A typed path (a pseudo-terminal's link) is used as it is: the system's list does not show
    // pseudo-terminals, so it is not consulted.
    port_->setPortName(QString::fromStdString(settings.portName));
    port_->setBaudRate(settings.baudRate);
    port_->setDataBits(settings.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_->setParity(QtParity(settings.parity));
    port_->setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_->setFlowControl(QtFlow(settings));
    if (!port_->open(QIODevice::ReadWrite)) {
        lastError_ = port_->errorString().toStdString();
        if (lastError_.empty()) lastError_ = "The port cannot be opened.";
        port_->clearError();
        return false;
    }
    port_->clearError();
    open_ = true;
    dtrSupported_ = true;
    Connect();
#ifdef Q_OS_WIN
    // USB receivers may send nothing until DTR is raised.
    SetDtr(true);
#endif
    // Bytes that were waiting before the port was opened are announced like new ones.
    if (port_->bytesAvailable() > 0) {
        lineEvent_ = true;
        Wake();
    }
    return true;
}

void QtSerialPort::Close() {
    Disconnect();
    if (port_->isOpen()) port_->close();
    port_->clearError();
    open_ = false;
    unwritten_.clear();
    completions_ = 0;
    lineEvent_ = false;
}

bool QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (!open_ || lost_) {
        lastError_ = lost_ ? lastError_ : "The port is not open.";
        return false;
    }
    if (bytes.empty()) {
        // Nothing goes on the line, so Qt reports nothing: the completion is ours to give.
        ++completions_;
        Wake();
        return true;
    }
    const qint64 written = port_->write(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qint64>(bytes.size()));
    if (written <= 0) {
        lastError_ = port_->errorString().toStdString();
        port_->clearError();
        return false;
    }
    // Qt buffers the whole write; what it took is what its completion waits for.
    unwritten_.push_back(written);
    return true;
}

std::size_t QtSerialPort::Read(std::span<std::uint8_t> into) {
    if (!open_ || lost_ || into.empty()) return 0;
    const qint64 got =
        port_->read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
    return got > 0 ? static_cast<std::size_t>(got) : 0;
}

LineStatus QtSerialPort::ClearLineErrors() {
    LineStatus status;
    if (!open_ || lost_) return status;
    // Qt reports no parity or framing errors of its own; the counts are what we have.
    status.bytesWaiting = static_cast<std::size_t>(std::max<qint64>(0, port_->bytesAvailable()));
    status.bytesToSend = static_cast<std::size_t>(std::max<qint64>(0, port_->bytesToWrite()));
    return status;
}

void QtSerialPort::Purge(bool receive, bool transmit) {
    if (!open_ || lost_) return;
    if (receive && transmit) {
        port_->clear(QSerialPort::AllDirections);
    } else if (receive) {
        port_->clear(QSerialPort::Input);
    } else if (transmit) {
        port_->clear(QSerialPort::Output);
    }
    if (transmit) {
        // What was thrown away is never written: those writes complete now, each once.
        completions_ += static_cast<int>(unwritten_.size());
        unwritten_.clear();
        if (completions_ > 0) Wake();
    }
    port_->clearError();
}

void QtSerialPort::SetDtr(bool raised) {
    if (!open_ || lost_) return;
    // A pseudo-terminal has no modem lines: Qt refuses, and the link works without DTR.
    dtrSupported_ = port_->setDataTerminalReady(raised);
    port_->clearError();
}

bool QtSerialPort::TakeWriteCompletion() {
    if (completions_ == 0) return false;
    --completions_;
    return true;
}

bool QtSerialPort::TakeLineEvent() {
    const bool raised = lineEvent_;
    lineEvent_ = false;
    return raised;
}

void QtSerialPort::Connect() {
    QSerialPort* port = port_.get();
    QObject::connect(port, &QSerialPort::readyRead, port, [this] {
        lineEvent_ = true;
        Wake();
    });
    QObject::connect(port, &QSerialPort::bytesWritten, port,
                     [this](qint64 count) { OnBytesWritten(count); });
    QObject::connect(port, &QSerialPort::errorOccurred, port,
                     [this](QSerialPort::SerialPortError error) { OnError(error); });
    QObject::connect(port, &QIODevice::readChannelFinished, port,
                     [this] { MarkLost("the device reported the end of its data"); });
}

void QtSerialPort::Disconnect() {
    QObject::disconnect(port_.get(), nullptr, port_.get(), nullptr);
}

void QtSerialPort::OnBytesWritten(qint64 count) {
    // Qt may report one write in pieces or several writes at once.
    while (count > 0 && !unwritten_.empty()) {
        const qint64 taken = std::min(count, unwritten_.front());
        unwritten_.front() -= taken;
        count -= taken;
        if (unwritten_.front() == 0) {
            unwritten_.pop_front();
            ++completions_;
        }
    }
    Wake();
}

void QtSerialPort::OnError(QSerialPort::SerialPortError error) {
    ++errorSignals_;
    if (!open_ || lost_ || !MeansLinkLost(error)) return;
    MarkLost(LossReason(error));
}

void QtSerialPort::MarkLost(const std::string& reason) {
    if (lost_) return;
    lost_ = true;
    lastError_ = reason;
    unwritten_.clear();
    Disconnect();
    // Closed from the loop, not inside Qt's own notification; this ends the flood of errors.
    // The call goes with the QSerialPort if it is destroyed first; a port opened again in the
    // meantime is left alone.
    const std::uint64_t opening = openings_;
    QMetaObject::invokeMethod(
        port_.get(),
        [this, opening] {
            if (opening != openings_) return;
            if (port_->isOpen()) port_->close();
            port_->clearError();
        },
        Qt::QueuedConnection);
    lineEvent_ = true;
    Wake();
}

}  // namespace vadoreru
