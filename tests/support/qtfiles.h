#pragma once

// Files for tests that look at them byte for byte, and a user configuration
// folder of the test's own. Needs Qt Core.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <string_view>

namespace bingo::test {

inline std::string fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll().toStdString();
}

inline void putFile(const QString& path, std::string_view bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// Points XDG_CONFIG_HOME at a folder that does not exist yet, inside a
// temporary folder, for as long as it lives.
class ScopedConfigHome {
public:
    ScopedConfigHome() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder())); }
    ~ScopedConfigHome()
    {
        if (saved_.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", saved_);
    }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

    QString folder() const { return dir_.filePath("config"); }
    QString settingsFile() const { return folder() + "/BingoQivCard"; }

private:
    QTemporaryDir dir_;
    QByteArray saved_ = qgetenv("XDG_CONFIG_HOME");
};

} // namespace bingo::test
