// SPDX-License-Identifier: MIT
// first_window OUT PROGRAM [ARG...]: runs PROGRAM in this very process (so
// the caller's $! is the program's) and writes to OUT the milliseconds from
// its start to its first window on screen, that is mapped and viewable, as
// the X server saw it.
//
// A watcher process connects to the X server first and follows every new
// top-level window through its events; only then is the program started,
// and the clock starts with it. Polling with xdotool instead would add the
// time of each poll's own start to every figure and round it to the poll's
// period. The watcher gives up after a minute, or when the program ends.
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t atom = r ? r->atom : XCB_ATOM_NONE;
  free(r);
  return atom;
}

static long PidOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t net_wm_pid) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), NULL);
  long pid = -1;
  if (r && xcb_get_property_value_length(r) == 4) pid = *(uint32_t*)xcb_get_property_value(r);
  free(r);
  return pid;
}

static int Viewable(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* r =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), NULL);
  int viewable = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
  free(r);
  return viewable;
}

// Runs in the watcher: waits for a window of PROGRAM_PID to be viewable.
static int Watch(xcb_connection_t* c, pid_t program_pid, double started, const char* out) {
  const xcb_atom_t net_wm_pid = Atom(c, "_NET_WM_PID");
  xcb_window_t mine = XCB_WINDOW_NONE;
  const int fd = xcb_get_file_descriptor(c);
  while (NowMs() - started < 60000 && kill(program_pid, 0) == 0) {
    xcb_generic_event_t* event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c)) return 1;
      fd_set readable;
      FD_ZERO(&readable);
      FD_SET(fd, &readable);
      struct timeval tick = {0, 100000};
      select(fd + 1, &readable, NULL, NULL, &tick);
      continue;
    }
    const int type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      // The window's own map comes to whoever selects its structure events,
      // wherever the window manager puts it.
      const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
      xcb_change_window_attributes(c, ((xcb_create_notify_event_t*)event)->window,
                                   XCB_CW_EVENT_MASK, &mask);
      xcb_flush(c);
    } else if (type == XCB_MAP_NOTIFY && mine == XCB_WINDOW_NONE) {
      const xcb_window_t window = ((xcb_map_notify_event_t*)event)->window;
      if (PidOf(c, window, net_wm_pid) == program_pid) mine = window;
    }
    free(event);
    // Mapped is not yet on screen: the window manager's frame has to be too.
    if (mine != XCB_WINDOW_NONE && Viewable(c, mine)) {
      FILE* file = fopen(out, "w");
      if (!file) return 1;
      fprintf(file, "%.2f\n", NowMs() - started);
      return fclose(file) == 0 ? 0 : 1;
    }
  }
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s OUT PROGRAM [ARG...]\n", argv[0]);
    return 64;
  }
  int ready[2];
  if (pipe(ready) != 0) return 1;
  const pid_t program_pid = getpid();
  // The watcher is a grandchild, handed to init at once: the program gets
  // no child of ours to reap, nor a signal when it ends.
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    if (fork() != 0) _exit(0);
    close(ready[0]);
    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) _exit(1);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen->root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the server has taken the mask before the program starts.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));
    const double started = NowMs();
    if (write(ready[1], "", 1) != 1) _exit(1);
    close(ready[1]);
    _exit(Watch(c, program_pid, started, argv[1]));
  }
  close(ready[1]);
  waitpid(child, NULL, 0);
  char byte;
  if (read(ready[0], &byte, 1) != 1) return 1;
  close(ready[0]);
  execvp(argv[2], argv + 2);
  perror(argv[2]);
  return 127;
}
