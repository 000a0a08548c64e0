/* The floor of a silent transfer that changes a few keys of a large target:
 * a durable atomic replace of the target by its own bytes. Read it whole,
 * write a temporary file in the same folder, flush it, rename it over the
 * target, flush the folder. Nothing is parsed.
 *
 * usage: floor TARGET */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int fail(const char* what, const char* path) {
  perror(path);
  fprintf(stderr, "floor: %s failed\n", what);
  return 1;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fputs("usage: floor TARGET\n", stderr);
    return 2;
  }
  const char* target = argv[1];
  int fd = open(target, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("open", target);
  struct stat st;
  if (fstat(fd, &st) != 0) return fail("fstat", target);
  size_t size = (size_t)st.st_size;
  char* bytes = malloc(size ? size : 1);
  if (!bytes) return fail("malloc", target);
  for (size_t used = 0; used < size;) {
    ssize_t n = read(fd, bytes + used, size - used);
    if (n <= 0) return fail("read", target);
    used += (size_t)n;
  }
  close(fd);

  size_t len = strlen(target);
  char* temp = malloc(len + 5);
  memcpy(temp, target, len);
  memcpy(temp + len, ".tmp", 5);
  int out = open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return fail("create", temp);
  for (size_t done = 0; done < size;) {
    ssize_t n = write(out, bytes + done, size - done);
    if (n <= 0) return fail("write", temp);
    done += (size_t)n;
  }
  if (fchmod(out, st.st_mode & 07777) != 0) return fail("fchmod", temp);
  if (fsync(out) != 0) return fail("fsync", temp);
  if (close(out) != 0) return fail("close", temp);
  if (rename(temp, target) != 0) return fail("rename", temp);

  char* folder = strdup(target);
  char* slash = strrchr(folder, '/');
  const char* dir = ".";
  if (slash == folder) dir = "/";
  else if (slash) { *slash = '\0'; dir = folder; }
  int dfd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0 || fsync(dfd) != 0) return fail("folder fsync", dir);
  close(dfd);
  return 0;
}
