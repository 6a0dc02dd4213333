// Floor: the least a program can do per frame and still draw this game at 100 frames a second,
// written the cheapest standard way, with no toolkit. It models one frame of play, no more:
//   - the background sheet (600 x 612) scrolled one row a frame, its 300 x 330 play-area column
//     copied into the back buffer (330 row copies: the sheet is twice as wide as the area);
//   - four sprites drawn in two passes each, AND with the mask then OR the picture, as the game
//     draws the enemy's shot (31 x 30), the enemy (82 x 50), the player's shot (6 x 20) and the
//     craft (60 x 50), each in one pass over its rows;
//   - the back buffer copied to the window's pixels (one contiguous 300 x 330 copy), so the
//     window never shows a half-built frame;
//   - the window's pixels copied into one of two MIT-SHM segments (file descriptors, MIT-SHM 1.2),
//     put with xcb_shm_put_image asking for a completion, which frees the segment when it comes;
//   - one X connection (the game has Qt's for input and one of its own for the frames); every wake
//     reads what the server sent, completions and input, without blocking;
//   - one wake a frame: an absolute 10 ms timerfd armed once, read blocking.
// No sound, no game rules (their cost is a few hundred instructions a frame).
//
//   floor_loop [draw|bare|noput|timer]
// draw (default) does all of the above. The others take parts away to show where the cost goes:
// bare puts the same segment every frame without drawing or copying; noput draws and copies
// into the segment but puts nothing; timer only wakes and reads the connection.
#define _GNU_SOURCE
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

enum { kWidth = 300, kHeight = 330, kSheetWidth = 600, kSheetHeight = 612 };
enum { kSpriteSheetWidth = 246, kSpriteSheetHeight = 200, kSegments = 2 };
enum Variant { kDraw, kBare, kNoPut, kTimer };

typedef struct {
  uint32_t* pixels;
  xcb_shm_seg_t id;
  int busy;
} Segment;

typedef struct {
  int x, y, width, height, from_x, from_y;
} Sprite;

static uint32_t background[kSheetHeight][kSheetWidth];
static uint32_t pictures[kSpriteSheetHeight][kSpriteSheetWidth];
static uint32_t masks[kSpriteSheetHeight][kSpriteSheetWidth];
static uint32_t back_buffer[kHeight][kWidth];
static uint32_t window_pixels[kHeight][kWidth];

static enum Variant VariantNamed(const char* name) {
  if (!name || strcmp(name, "draw") == 0) return kDraw;
  if (strcmp(name, "bare") == 0) return kBare;
  if (strcmp(name, "noput") == 0) return kNoPut;
  if (strcmp(name, "timer") == 0) return kTimer;
  fprintf(stderr, "usage: floor_loop [draw|bare|noput|timer]\n");
  exit(64);
}

static void MakePictures(void) {
  for (int y = 0; y < kSheetHeight; ++y)
    for (int x = 0; x < kSheetWidth; ++x)
      background[y][x] = (uint32_t)((x & 255) << 16 | (y & 255) << 8 | ((x ^ y) & 255));
  // Round shapes: the mask white around them, black inside; the picture black around them.
  for (int y = 0; y < kSpriteSheetHeight; ++y)
    for (int x = 0; x < kSpriteSheetWidth; ++x) {
      const int dx = x % 30 - 15, dy = y % 25 - 12;
      const int inside = dx * dx + dy * dy < 140;
      masks[y][x] = inside ? 0 : 0xFFFFFF;
      pictures[y][x] = inside ? (uint32_t)(x * 997 + y * 31) & 0xFFFFFF : 0;
    }
}

static void DrawSprite(const Sprite* s) {
  for (int row = 0; row < s->height; ++row) {
    uint32_t* to = &back_buffer[s->y + row][s->x];
    const uint32_t* mask = &masks[s->from_y + row][s->from_x];
    const uint32_t* picture = &pictures[s->from_y + row][s->from_x];
    for (int i = 0; i < s->width; ++i) to[i] = (to[i] & mask[i]) | picture[i];
  }
}

static void DrawFrame(int frame) {
  const int row = 282 - frame % 266;  // the game's rows, 282 down to 17
  for (int y = 0; y < kHeight; ++y)
    memcpy(back_buffer[y], &background[row + y][0], sizeof back_buffer[y]);
  const int along = frame % 200;
  const Sprite sprites[] = {
      {20 + along, 40 + along / 2, 31, 30, 188, 130},
      {along, 20, 82, 50, 0, 50},
      {120, 250 - along, 6, 20, 182, 100},
      {120, 270, 60, 50, 0, 0},
  };
  for (size_t i = 0; i < sizeof sprites / sizeof sprites[0]; ++i) DrawSprite(&sprites[i]);
  memcpy(window_pixels, back_buffer, sizeof window_pixels);
}

static int MakeSegment(xcb_connection_t* x, Segment* segment) {
  const int fd = memfd_create("floor-frame", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, sizeof window_pixels) != 0) return 0;
  segment->pixels = mmap(NULL, sizeof window_pixels, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (segment->pixels == MAP_FAILED) return 0;
  segment->id = xcb_generate_id(x);
  xcb_generic_error_t* error =
      xcb_request_check(x, xcb_shm_attach_fd_checked(x, segment->id, fd, 1));
  free(error);
  return error == NULL;
}

static xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, (uint16_t)strlen(name), name), NULL);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  free(reply);
  return atom;
}

int main(int argc, char** argv) {
  const enum Variant variant = VariantNamed(argc > 1 ? argv[1] : NULL);
  xcb_connection_t* x = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(x)) {
    fprintf(stderr, "floor_loop: no X display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(x, &xcb_shm_id);
  if (!shm || !shm->present) {
    fprintf(stderr, "floor_loop: the X server has no MIT-SHM\n");
    return 1;
  }
  const uint8_t completion = (uint8_t)(shm->first_event + XCB_SHM_COMPLETION);
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;

  const xcb_window_t window = xcb_generate_id(x);
  const uint32_t window_values[] = {screen->black_pixel, XCB_EVENT_MASK_EXPOSURE |
                                                             XCB_EVENT_MASK_KEY_PRESS |
                                                             XCB_EVENT_MASK_KEY_RELEASE};
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, kWidth, kHeight, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                    XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, window_values);
  // The bench finds windows by their owner's process id.
  const uint32_t pid = (uint32_t)getpid();
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, Atom(x, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                      32, 1, &pid);
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 10,
                      "floor_loop");
  const xcb_gcontext_t gc = xcb_generate_id(x);
  const uint32_t gc_values[] = {0};
  xcb_create_gc(x, gc, window, XCB_GC_GRAPHICS_EXPOSURES, gc_values);

  Segment segments[kSegments] = {{0}};
  for (int i = 0; i < kSegments; ++i) {
    if (!MakeSegment(x, &segments[i])) {
      fprintf(stderr, "floor_loop: no shared-memory segment\n");
      return 1;
    }
  }
  MakePictures();
  xcb_map_window(x, window);
  xcb_flush(x);

  const int timer = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  struct itimerspec period = {{0, 10000000}, {0, 0}};
  clock_gettime(CLOCK_MONOTONIC, &period.it_value);
  if (timer < 0 || timerfd_settime(timer, TFD_TIMER_ABSTIME, &period, NULL) != 0) {
    perror("floor_loop: timerfd");
    return 1;
  }
  int next = 0;
  for (int frame = 0; !xcb_connection_has_error(x); ++frame) {
    uint64_t expirations;
    if (read(timer, &expirations, sizeof expirations) != sizeof expirations) break;
    for (xcb_generic_event_t* event; (event = xcb_poll_for_event(x)) != NULL; free(event)) {
      if ((event->response_type & 0x7F) != completion) continue;
      const xcb_shm_completion_event_t* done = (const xcb_shm_completion_event_t*)event;
      for (int i = 0; i < kSegments; ++i)
        if (segments[i].id == done->shmseg) segments[i].busy = 0;
    }
    if (variant == kTimer) continue;
    // Both still being read (a stalled server): draw over the older rather than wait.
    Segment* segment = &segments[next];
    if (segment->busy && !segments[1 - next].busy) segment = &segments[1 - next];
    if (variant != kBare) {
      DrawFrame(frame);
      memcpy(segment->pixels, window_pixels, sizeof window_pixels);
    }
    if (variant == kNoPut) continue;
    xcb_shm_put_image(x, window, gc, kWidth, kHeight, 0, 0, kWidth, kHeight, 0, 0,
                      screen->root_depth, XCB_IMAGE_FORMAT_Z_PIXMAP, 1, segment->id, 0);
    segment->busy = 1;
    next = (int)(segment - segments + 1) % kSegments;
    xcb_flush(x);
  }
  xcb_disconnect(x);
  return 0;
}
