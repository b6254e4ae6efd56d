// Whether one of the dialog's commands is running. A trace and every message box happen inside
// a command; what the plot's mouse, menu and keys do starts nothing while one runs, as no
// command is dispatched while another runs.
#pragma once

bool commandRunning();

class CommandScope {
  public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

  private:
    bool outer_;
};
