// Two processes doing one thing at the same moment (two games finishing at once): each
// child runs work(0) or work(1) once both are ready; true when both children succeeded.
#pragma once

#include <functional>
#include <sys/wait.h>
#include <unistd.h>

inline bool twoAtOnce(const std::function<bool(int)>& work) {
    int gate[2];
    if (pipe(gate) != 0) return false;
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
        children[i] = fork();
        if (children[i] == 0) {
            close(gate[1]);
            char byte;
            (void)!read(gate[0], &byte, 1); // returns when the parent closes its end
            _exit(work(i) ? 0 : 1);
        }
    }
    close(gate[0]);
    close(gate[1]); // both start
    bool ok = true;
    for (pid_t child : children) {
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0)
            ok = false;
    }
    return ok;
}
