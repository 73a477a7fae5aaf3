#pragma once

#include "platform/platform.h"
#include "platform/system_platform.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// Test doubles: each records what the program asked of it, and a test sets
// what it answers.

namespace platform::testing {

class ManualClock final : public Clock {
public:
    double now() const override { return now_; }
    double secondsSinceMidnight() const override { return midnight_; }

    void set(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }
    void setSecondsSinceMidnight(double seconds) { midnight_ = seconds; }

private:
    double now_ = 1000.0;
    double midnight_ = 43200.0;
};

struct ShownMessage {
    QString text;
    QString title;
    int style = 0;
};

class RecordingMessageBoxes final : public MessageBoxes {
public:
    void show(QWidget* parent, const QString& text, const QString& title, int style) override;
    std::vector<ShownMessage> shown;
};

struct StartedProgram {
    QString program;
    int windowStyle = 0;
};

class RecordingProgramStarter final : public ProgramStarter {
public:
    bool start(const QString& program, int windowStyle) override;
    QStringList standIns(const QString& program) const override;
    std::vector<StartedProgram> started;
    bool succeeds = true;
    // What standIns() answers, by upper-case program name; none by default.
    QMap<QString, QStringList> standInsByName;
    bool startsPrograms() const override { return startsAny; }
    // False: a system that starts no program at all, as a browser's page.
    bool startsAny = true;
};

class FakeFileSystem final : public FileSystem {
public:
    QString programFolder() const override { return programFolder_; }
    QString currentFolder() const override { return current_; }
    bool setCurrentFolder(const QString& folder) override;
    bool setCurrentDrive(const QString& folder) override;
    QString lookUp(const QString& path) const override;

    QString programFolder_ = QStringLiteral("/opt/telvaro");
    QString current_ = QStringLiteral("/home/learner");
    QStringList folderChanges;
    QStringList driveChanges;
    QSet<QString> existingFiles; // full paths
};

class RecordingHelpViewer final : public HelpViewer {
public:
    bool open(const QString& path) override;
    QStringList opened;
    bool succeeds = true;
};

// An in-memory registry: keys by full path below a root, values with type and bytes.
class MemoryRegistry final : public Registry {
public:
    using Value = RegistryValue;

    std::optional<RegistryValue> read(Root root, const std::string& key, const std::string& name) override;

    void setValue(Root root, const std::string& key, const std::string& name, Value value);
    void setText(Root root, const std::string& key, const std::string& name, const std::string& text,
                 bool withFinalNul = true);

    std::vector<std::string> keysRequested; // every key asked for, found or not

private:
    std::map<std::pair<Root, std::string>, std::map<std::string, Value>> keys_;
};

class ScriptedRandom final : public RandomSource {
public:
    void seed(float seconds) override { seeds.push_back(seconds); }
    float next() override;

    std::vector<float> seeds;
    std::deque<float> values; // handed out in order; 0 once empty
};

class RecordingExit final : public ProgramExit {
public:
    void exitNow(int status) override { statuses.push_back(status); }
    std::vector<int> statuses;
};

struct FakePlatform {
    ManualClock clock;
    RecordingMessageBoxes messages;
    RecordingProgramStarter programs;
    FakeFileSystem files;
    RecordingHelpViewer help;
    MemoryRegistry registry;
    ScriptedRandom random;
    RecordingExit exit;
    // The windows open as the program's own do on this system: a test window
    // has the system's window type and place.
    std::unique_ptr<SystemPlatform> system = makeSystemPlatform();
    WindowSystem& windows = system->platform().windows;
    // And About names what this system's build names.
    BuildInfo& build = system->platform().build;

    Platform platform() { return {clock, messages, programs, files, help, registry, random, exit, windows, build}; }
};

} // namespace platform::testing
