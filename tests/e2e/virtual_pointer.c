// A pointer for a headless wlroots compositor (sway), which has no input device: it joins the
// seat through the virtual pointer protocol, so that clients get a wl_pointer, then clicks where
// it is told. Reads lines from standard input, until it ends:
//   move X Y      the pointer to X, Y of the layout, in logical pixels
//   click X Y     a left click there
// Usage: virtual_pointer LAYOUT_WIDTH LAYOUT_HEIGHT

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

// The two interfaces of wlr-virtual-pointer-unstable-v1, by hand: the requests this uses are
// motion_absolute (1), button (2) and frame (4) of the pointer, create_virtual_pointer (0) of
// the manager.
static const struct wl_interface virtual_pointer_interface;
static const struct wl_interface* create_types[] = {&wl_seat_interface, &virtual_pointer_interface};
static const struct wl_message pointer_requests[] = {
    {"motion", "uff", NULL},   {"motion_absolute", "uuuuu", NULL},
    {"button", "uuu", NULL},   {"axis", "uuf", NULL},
    {"frame", "", NULL},       {"axis_source", "u", NULL},
    {"axis_stop", "uu", NULL}, {"axis_discrete", "uufi", NULL},
    {"destroy", "", NULL},
};
static const struct wl_interface virtual_pointer_interface = {"zwlr_virtual_pointer_v1", 1, 9,
                                                              pointer_requests,          0, NULL};
static const struct wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", create_types},
    {"destroy", "", NULL},
};
static const struct wl_interface manager_interface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, manager_requests, 0, NULL};

enum { kLeftButton = 0x110 };  // BTN_LEFT

static struct wl_proxy* manager;
static struct wl_seat* seat;

static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface,
                   uint32_t version) {
  (void)data;
  (void)version;
  if (strcmp(interface, manager_interface.name) == 0)
    manager = wl_registry_bind(registry, name, &manager_interface, 1);
  else if (strcmp(interface, "wl_seat") == 0 && !seat)
    seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name) {
  (void)data;
  (void)registry;
  (void)name;
}

static uint32_t now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: virtual_pointer LAYOUT_WIDTH LAYOUT_HEIGHT\n");
    return 2;
  }
  const uint32_t width = (uint32_t)atoi(argv[1]), height = (uint32_t)atoi(argv[2]);
  struct wl_display* display = wl_display_connect(NULL);
  if (!display) {
    fprintf(stderr, "virtual_pointer: no Wayland display\n");
    return 1;
  }
  struct wl_registry* registry = wl_display_get_registry(display);
  static const struct wl_registry_listener listener = {global, global_remove};
  wl_registry_add_listener(registry, &listener, NULL);
  wl_display_roundtrip(display);
  if (!manager) {
    fprintf(stderr, "virtual_pointer: the compositor has no virtual pointers\n");
    return 1;
  }
  struct wl_proxy* pointer =
      wl_proxy_marshal_constructor(manager, 0, &virtual_pointer_interface, seat, NULL);
  wl_display_roundtrip(display);

  char line[128];
  while (fgets(line, sizeof line, stdin)) {
    unsigned x, y;
    char what[8];
    if (sscanf(line, "%7s %u %u", what, &x, &y) != 3) continue;
    wl_proxy_marshal(pointer, 1, now_ms(), x, y, width, height);
    wl_proxy_marshal(pointer, 4);
    wl_display_roundtrip(display);
    if (strcmp(what, "click") != 0) continue;
    for (uint32_t state = 1;; state = 0) {
      usleep(50000);
      wl_proxy_marshal(pointer, 2, now_ms(), kLeftButton, state);
      wl_proxy_marshal(pointer, 4);
      wl_display_roundtrip(display);
      if (state == 0) break;
    }
  }
  wl_display_disconnect(display);
  return 0;
}
