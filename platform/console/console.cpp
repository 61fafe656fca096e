/*
 * Keeps a table of named commands and runs lines of text against it. Lines reach Execute by two
 * routes: the reader thread splits a descriptor's bytes into lines and posts them to the Runtime,
 * and the frame hook collects typed text until Enter. Execute finds the command by its first word,
 * checks the argument count and calls the stored function, which parses the arguments. Results go
 * to the log, and a log listener copies them into a short buffer that the overlay shows. That
 * buffer is shared between threads under outputMutex_, while the command table and the typed line
 * have no lock and belong to the main thread.
 */
#ifdef LANESPLIT_DEV

#include "platform/console/console.h"

#include "engine/core/application.h"
#include "engine/core/ascii.h"
#include "engine/core/exception.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/io/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/common/overlay_parts.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::console {

namespace {

// Sets both the panel's height and the spacing of its rows, so the two stay in step when it
// changes.
constexpr float kLineHeight = 22.0f;

// What separates the words of a command.
constexpr std::string_view kBlanks = " \t\r\n";

void Warn(std::string_view text)
{
    std::string line = "Console: ";
    line += text;
    engine::Debug::LogWarning(line);
}

} // namespace

namespace console_detail {

// An empty result means the text is no int; Invoke turns it into the error and leaves the
// command's function uncalled.
std::optional<int32_t> Argument<int32_t>::Parse(std::string_view text)
{
    return engine::TryParseInt32(text, engine::NumberStyle::Integer);
}

// "TRUE" and "1" give true, "False" and "0" give false; anything else, such as "yes" or "01",
// gives nothing and so is refused.
std::optional<bool> Argument<bool>::Parse(std::string_view text)
{
    if (engine::EqualsIgnoringAsciiCase(text, "true") || text == "1") {
        return true;
    }
    if (engine::EqualsIgnoringAsciiCase(text, "false") || text == "0") {
        return false;
    }
    return std::nullopt;
}

// The index counts from 0 and the message from 1: index 0 with the text "x" for an int gives:
// argument 1 "x" is not an int.
std::string BadArgument(size_t index, std::string_view typeName, std::string_view text)
{
    std::string error = "argument ";
    error += std::to_string(index + 1);
    error += " \"";
    error += text;
    error += "\" is not ";
    error += typeName == "int" ? "an int" : "a bool";
    return error;
}

} // namespace console_detail

void Start(bool forceStdin)
{
    Console* console = engine::GetOrAddSubsystem<Console>();
    if (console == nullptr) {
        throw engine::InvalidOperationException("the developer console needs a Runtime");
    }
    // Piped or redirected input is left unread unless forced, because isatty gives 1 only for a
    // terminal.
    if (forceStdin || ::isatty(STDIN_FILENO) == 1) {
        console->StartReading(STDIN_FILENO);
    }
}

// Each type brings its own leading space, so the result can be appended straight to a command's
// name; no types give an empty text.
std::string Console::Signature(const std::vector<std::string_view>& types)
{
    std::string text;
    for (std::string_view type : types) {
        text += " <";
        text += type;
        text += '>';
    }
    return text;
}

// Needs a current Runtime, since the frame hook and the log listener are registered with it here.
// "help" goes in first, which puts it at the top of the list.
Console::Console()
{
    Command help;
    help.name = "help";
    help.description = "Lists the commands";
    help.run = [this](std::span<const std::string_view>) -> std::optional<std::string> {
        Help();
        return std::nullopt;
    };
    commands_.push_back(std::move(help));
    Command quit;
    quit.name = "quit";
    quit.description = "Quits the game";
    quit.run = [](std::span<const std::string_view>) -> std::optional<std::string> {
        engine::Application::Quit();
        return std::nullopt;
    };
    commands_.push_back(std::move(quit));

    engine::Runtime* runtime = engine::Runtime::current();
    // The returned id is kept because the destructor needs it to take the hook out again; the
    // callback holds a bare pointer to this console.
    hook_ = runtime->AddFrameHook(engine::FrameOrder::console, [this] { OnInput(); });
    // Runs on the logging thread under the sink's lock: it only keeps the line.
    listener_ = runtime->log().AddListener([this](const engine::LogEntry& entry) {
        // The logging thread may not be the main thread, which copies the same buffer in
        // RefreshOverlay.
        std::lock_guard lock(outputMutex_);
        output_.push_back(engine::FormatLogLine(entry));
        while (output_.size() > overlayLineCount) {
            output_.pop_front();
        }
        // Set after the line is stored, so a refresh that sees the flag also finds the line.
        outputChanged_.store(true);
    });
}

Console::~Console()
{
    // The reader thread uses this object, so it is joined before anything else is taken down.
    StopReading();
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
        runtime->log().RemoveListener(listener_);
    }
}

// A replaced command keeps its place in the table, and with it its place in the help list; a new
// name goes to the end.
void Console::Add(Command command)
{
    for (Command& existing : commands_) {
        if (existing.name == command.name) {
            existing = std::move(command);
            return;
        }
    }
    commands_.push_back(std::move(command));
}

void Console::AddCommand(std::string name, std::string description, std::string usage, WordsFunction run)
{
    Command command;
    command.name = std::move(name);
    command.description = std::move(description);
    // The added space matches the form Signature produces, as Help and the count warning put usage
    // directly behind the name.
    command.usage = " " + usage;
    command.takesWords = true;
    command.run
        = [run = std::move(run)](std::span<const std::string_view> arguments) -> std::optional<std::string> {
        // The arguments are views into the typed line; the function gets strings of its own that
        // it can keep.
        const std::vector<std::string> words(arguments.begin(), arguments.end());
        std::string error;
        if (!run(words, error)) {
            // A refusal returns a text even when the function left it empty, so Execute still
            // counts it as a failure.
            return error;
        }
        return std::nullopt;
    };
    Add(std::move(command));
}

bool Console::RemoveCommand(std::string_view name)
{
    auto it = std::find_if(
        commands_.begin(), commands_.end(), [name](const Command& command) { return command.name == name; });
    if (it == commands_.end()) {
        return false;
    }
    commands_.erase(it);
    return true;
}

// Returns copies, so a caller's list stays usable when commands are added or removed later. The
// type names remain views, but of constants that last as long as the program.
std::vector<Console::CommandInfo> Console::commands() const
{
    std::vector<CommandInfo> list;
    list.reserve(commands_.size());
    for (const Command& command : commands_) {
        list.push_back({command.name, command.description, command.parameterTypes, command.usage});
    }
    return list;
}

// Returns false for a blank line, an unknown name, a wrong argument count, a refused argument and
// an exception derived from std::exception. The words are views into the caller's line, which has
// to stay alive until the command returns.
bool Console::Execute(std::string_view line)
{
    const std::vector<std::string_view> words = engine::SplitWords(line, kBlanks);
    if (words.empty()) {
        return false;
    }
    // The echo is rebuilt from the words, so runs of blanks shrink to one space. It is logged
    // before the lookup, which puts it ahead of any warning or output of the command.
    std::string echo = "Console: >";
    for (std::string_view word : words) {
        echo += ' ';
        echo += word;
    }
    engine::Debug::Log(echo);

    auto it = std::find_if(commands_.begin(), commands_.end(),
        [name = words.front()](const Command& command) { return command.name == name; });
    if (it == commands_.end()) {
        std::string text = "unknown command \"";
        text += words.front();
        text += "\"; \"help\" lists the commands";
        Warn(text);
        return false;
    }
    // The command may replace itself while it runs: keep what is needed.
    const std::string name = it->name;
    // A copy, because a command that adds or removes commands can move or destroy the table entry,
    // and with it the function being run.
    const auto run = it->run;
    const size_t expected = it->parameterTypes.size();
    const std::span<const std::string_view> arguments(words.data() + 1, words.size() - 1);
    // Invoke indexes the arguments without a check of its own and relies on this one. For a
    // command with one int, two words give "cheat_add_gem <int> takes 1 argument, not 2". "help"
    // and "quit" have no parameters and refuse any extra word.
    if (!it->takesWords && arguments.size() != expected) {
        std::string text = name;
        text += it->usage;
        text += " takes ";
        text += std::to_string(expected);
        text += expected == 1 ? " argument, not " : " arguments, not ";
        text += std::to_string(arguments.size());
        Warn(text);
        return false;
    }
    try {
        if (const std::optional<std::string> error = run(arguments)) {
            Warn(name + ": " + *error);
            return false;
        }
    } catch (const std::exception& error) {
        engine::Debug::LogException(error);
        return false;
    }
    return true;
}

void Console::Help() const
{
    engine::Debug::Log("Console: commands");
    for (const Command& command : commands_) {
        std::string line = "  ";
        line += command.name;
        line += command.usage;
        line += ": ";
        line += command.description;
        engine::Debug::Log(line);
    }
}

// Does nothing while a reader exists. A reader that has met the end of its input still counts
// until StopReading joins it.
void Console::StartReading(int fd)
{
    if (reader_.joinable()) {
        return;
    }
    // The pipe exists to wake the reader, which otherwise waits in poll with no time limit. It has
    // to be open before the thread starts.
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        Warn("cannot read commands: no pipe for the reader thread");
        return;
    }
    engine::Runtime* runtime = engine::Runtime::current();
    reader_ = std::thread([this, fd, runtime] { ReadLoop(fd, runtime); });
}

// Can be called repeatedly: Shutdown and the destructor both do so, and the second call finds no
// thread to join.
void Console::StopReading()
{
    if (!reader_.joinable()) {
        return;
    }
    const char stop = 'x';
    // One byte makes the pipe readable and ends the wait; without it the join below could block
    // until the next input.
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
    reader_.join();
    // Closed after the join, as the reader polls the read end until it leaves its loop.
    for (int& end : wake_) {
        ::close(end);
        end = -1;
    }
}

// Runs on the reader thread and leaves the command table alone; complete lines are handed to the
// Runtime, which calls Execute later.
void Console::ReadLoop(int fd, engine::Runtime* runtime)
{
    std::string pending;
    char buffer[1024];
    const auto post = [this, runtime](std::string line) {
        runtime->Post([this, line = std::move(line)] { Execute(line); });
    };
    for (;;) {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        // The stop signal is looked at before the input, so waiting input cannot delay a stop.
        // POLLNVAL means the descriptor is not open, and polling it again would return at once
        // every time.
        if (fds[1].revents != 0 || (fds[0].revents & POLLNVAL) != 0) {
            break;
        }
        if (fds[0].revents == 0) {
            continue;
        }
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        // An interrupted read, or a non-blocking descriptor with nothing to give, is no end of
        // input: go back to waiting.
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (got <= 0) {
            break; // the end of the input
        }
        pending.append(buffer, static_cast<size_t>(got));
        size_t start = 0;
        // One read may hold several lines or part of one. "help\nqu" posts "help" and keeps "qu";
        // a following "it\n" completes "quit". A '\r' before the newline stays in the line and is
        // dropped when Execute splits it into words.
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n', start)) {
            post(pending.substr(start, end - start));
            start = end + 1;
        }
        pending.erase(0, start);
    }
    // Input that ends without a newline still gets its last line run.
    if (!pending.empty()) {
        post(std::move(pending));
    }
}

void Console::Shutdown()
{
    StopReading();
}

// The tree is built on the first showing and from then on only switched on and off. Text typed so
// far stays in input_ while the overlay is hidden.
void Console::SetOverlayVisible(bool visible)
{
    overlayVisible_ = visible;
    if (visible && !overlay_) {
        BuildOverlay();
    }
    if (overlay_) {
        overlay_->SetActive(visible);
    }
    if (visible) {
        RefreshOverlay();
    }
}

void Console::OnInput()
{
    const engine::InputState& input = engine::Runtime::current()->input();
    const bool toggled = input.GetKeyDown(toggleKey);
    if (toggled) {
        SetOverlayVisible(!overlayVisible_);
    }
    if (!overlayVisible_) {
        return;
    }
    bool changed = false;
    // The frame's typed text, then its Backspace and Enter: the window's text holds printable
    // characters only, the editing keys come as key presses.
    for (char c : input.inputString()) {
        // Only the frame that toggled drops the back-quote; at other times it is typed like any
        // other character.
        if (c == '`' && toggled) {
            // The toggle key's own character.
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) {
            input_.push_back(c);
            changed = true;
        }
    }
    if (input.GetKeyDown(engine::KeyCode::Backspace)) {
        // Drop the last UTF-8 character: its continuation bytes, then its lead byte.
        while (!input_.empty() && (static_cast<unsigned char>(input_.back()) & 0xC0) == 0x80) {
            input_.pop_back();
        }
        if (!input_.empty()) {
            input_.pop_back();
        }
        changed = true;
    }
    if (input.GetKeyDown(engine::KeyCode::Return) || input.GetKeyDown(engine::KeyCode::KeypadEnter)) {
        // The typed line is emptied before the command runs, so a command that reads inputLine
        // sees an empty one.
        const std::string line = std::exchange(input_, {});
        Execute(line);
        changed = true;
    }
    // Comes after Execute, so log lines the command has just caused are shown in the same frame.
    if (changed || outputChanged_.load()) {
        RefreshOverlay();
    }
}

void Console::BuildOverlay()
{
    // Above the consent form; it takes no clicks.
    engine::GameObject* root = CreateOverlayCanvas("DevConsole", OverlayOrder::console, false)->gameObject();

    // The top part of the screen; it lets clicks through to the game.
    const float height = kLineHeight * static_cast<float>(overlayLineCount + 1) + 16.0f;
    const engine::Vector2 topLeft{0.0f, 1.0f};
    const engine::Vector2 topRight{1.0f, 1.0f};
    const engine::Vector2 top{0.5f, 1.0f};
    engine::RectTransform* panel
        = MakeRect("Panel", root->transform(), {topLeft, topRight, top, {0.0f, 0.0f}, {0.0f, height}});
    auto* shade = panel->gameObject()->AddComponent<engine::Image>();
    shade->SetColor({0.0f, 0.0f, 0.0f, 0.75f});
    shade->SetRaycastTarget(false);

    // Row 0 starts 8 below the panel's top and row 12, the input, 8 + 22 * 12 = 272 below it. The
    // width of -16 is relative to the stretched anchors and leaves 8 on each side.
    const auto addLine = [&](std::string name, size_t row) {
        engine::RectTransform* rect = MakeRect(std::move(name), panel,
            {topLeft, topRight, top, {0.0f, -8.0f - kLineHeight * static_cast<float>(row)},
                {-16.0f, kLineHeight}});
        auto* label = rect->gameObject()->AddComponent<engine::Text>();
        label->SetFontSize(16);
        label->SetColor(engine::Color::white);
        label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
        label->SetRaycastTarget(false);
    };
    for (size_t i = 0; i < overlayLineCount; ++i) {
        // RefreshOverlay finds the rows again by these names, so both places have to change
        // together.
        addLine("Line" + std::to_string(i), i);
    }
    addLine("Input", overlayLineCount);
    overlay_ = root;
}

void Console::RefreshOverlay()
{
    if (!overlay_) {
        return;
    }
    // Cleared before the copy: a line logged in between sets the flag again and is picked up next
    // frame. Cleared afterwards, such a line could stay unseen until the next one.
    outputChanged_.store(false);
    std::deque<std::string> lines;
    {
        std::lock_guard lock(outputMutex_);
        // The labels are filled from a copy, outside the lock, because a log call made while
        // holding it would bring the listener to the same mutex.
        lines = output_;
    }
    engine::Transform* panel = overlay_->transform()->Find("Panel");
    if (panel == nullptr) {
        return;
    }
    for (size_t i = 0; i < overlayLineCount; ++i) {
        engine::Transform* row = panel->Find("Line" + std::to_string(i));
        if (auto* label = row != nullptr ? row->GetComponent<engine::Text>() : nullptr) {
            // Rows beyond the stored lines are blanked; the oldest line is at the top.
            label->SetText(i < lines.size() ? lines[i] : std::string());
        }
    }
    if (engine::Transform* row = panel->Find("Input")) {
        if (auto* label = row->GetComponent<engine::Text>()) {
            label->SetText("> " + input_);
        }
    }
}

} // namespace platform::console

#endif // LANESPLIT_DEV
