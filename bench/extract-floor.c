/* The floor of the extraction benchmark: the least a Windows program must do
 * to turn a package into its files - read the records, inflate the
 * compressed ones with the same zlib, create each file (and its folders),
 * write its content and give it the record's time - and nothing else: no
 * checksum, no name checks, no progress, no message pump; the package is read
 * in 1 MiB pieces that span records. It writes the same files as the
 * launcher and prints its own time as the engine does:
 *
 *   extract-floor <package> <target folder>   prints "FloorTime: <ms> MS"
 *
 * Only for packages the benchmark makes itself (sound, one part); a damaged
 * one ends it with exit code 1. */
#include <windows.h>
#include <zlib.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kHeaderLength = 74, kPiece = 1 << 20 };

static HANDLE g_package;
static LONGLONG g_next; /* file offset of the next read into g_in */
static unsigned char g_in[kPiece], g_out[kPiece];
static size_t g_have, g_at; /* bytes in g_in, bytes of them used */

/* The record being written: its head as it arrives, then its file. */
static char g_root[MAX_PATH];
static char g_head[4096];
static size_t g_headLength;
static int g_headDone;
static char g_path[MAX_PATH * 2], g_previous[MAX_PATH * 2];
static HANDLE g_file = INVALID_HANDLE_VALUE;

static void Fail(const char* what) {
    fprintf(stderr, "extract-floor: %s\n", what);
    exit(1);
}

static void ReadAt(LONGLONG offset, void* out, DWORD count) {
    OVERLAPPED at;
    DWORD got = 0;
    memset(&at, 0, sizeof at);
    at.Offset = (DWORD)offset;
    at.OffsetHigh = (DWORD)(offset >> 32);
    if (!ReadFile(g_package, out, count, &got, &at) || got != count) Fail("short read");
}

static unsigned long U32(const unsigned char* p) {
    return (unsigned long)p[0] | ((unsigned long)p[1] << 8) | ((unsigned long)p[2] << 16) | ((unsigned long)p[3] << 24);
}

static void WriteOut(HANDLE file, const unsigned char* data, size_t size) {
    DWORD written = 0;
    if (size > 0 && (!WriteFile(file, data, (DWORD)size, &written, NULL) || written != size)) Fail("write failed");
}

/* Creates the folders of `path` below `root` (whose length is rootLength),
 * once per folder in a row of files of the same folder. */
static void MakeFolders(char* path, size_t rootLength) {
    static char last[MAX_PATH * 2] = "";
    char* slash = strrchr(path + rootLength, '\\');
    char* p;
    if (slash == NULL) return;
    *slash = 0;
    if (strcmp(last, path) != 0) {
        for (p = path + rootLength; *p; ++p) {
            if (*p == '\\') {
                *p = 0;
                CreateDirectoryA(path, NULL);
                *p = '\\';
            }
        }
        CreateDirectoryA(path, NULL);
        strcpy(last, path);
    }
    *slash = '\\';
}

/* The next bytes of the package, at most `wanted`; reads on when g_in is used up. */
static const unsigned char* Next(size_t wanted, size_t* got) {
    const unsigned char* p;
    if (g_at == g_have) {
        DWORD n = 0;
        OVERLAPPED at;
        memset(&at, 0, sizeof at);
        at.Offset = (DWORD)g_next;
        at.OffsetHigh = (DWORD)(g_next >> 32);
        if (!ReadFile(g_package, g_in, kPiece, &n, &at) || n == 0) Fail("short package");
        g_next += n;
        g_have = n;
        g_at = 0;
    }
    *got = g_have - g_at < wanted ? g_have - g_at : wanted;
    p = g_in + g_at;
    g_at += *got;
    return p;
}

/* "|name|time|": the file of field 0 (cut at '*'), created unless the
 * record continues the file of the one before. */
static void OpenTarget(void) {
    const char* name = g_head + 1;
    size_t length = strcspn(name, "|*");
    if (length == 0 || strlen(g_root) + 1 + length >= sizeof g_path) Fail("bad name");
    sprintf(g_path, "%s\\%.*s", g_root, (int)length, name);
    if (g_file != INVALID_HANDLE_VALUE && strcmp(g_path, g_previous) == 0) return;
    if (g_file != INVALID_HANDLE_VALUE) CloseHandle(g_file);
    MakeFolders(g_path, strlen(g_root) + 1);
    g_file = CreateFileA(g_path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (g_file == INVALID_HANDLE_VALUE) Fail("cannot create a file");
    strcpy(g_previous, g_path);
}

/* The next bytes of a record body: the head up to its NUL, then content. */
static void Emit(const unsigned char* data, size_t size) {
    if (!g_headDone) {
        const unsigned char* nul = (const unsigned char*)memchr(data, 0, size);
        size_t n = nul != NULL ? (size_t)(nul - data) : size;
        if (g_headLength + n >= sizeof g_head) Fail("head too long");
        memcpy(g_head + g_headLength, data, n);
        g_headLength += n;
        if (nul == NULL) return;
        g_head[g_headLength] = 0;
        g_headDone = 1;
        OpenTarget();
        data += n + 1;
        size -= n + 1;
    }
    WriteOut(g_file, data, size);
}

static void SetTime(void) {
    const char* time = g_head + 1 + strcspn(g_head + 1, "|");
    unsigned long dos = *time == '|' ? strtoul(time + 1, NULL, 10) : 0;
    FILETIME local, utc;
    if (dos != 0 && DosDateTimeToFileTime(HIWORD(dos), LOWORD(dos), &local) && LocalFileTimeToFileTime(&local, &utc)) {
        SetFileTime(g_file, NULL, NULL, &utc);
    }
}

int main(int argc, char** argv) {
    LARGE_INTEGER frequency, started, ended, size;
    unsigned char header[kHeaderLength];
    LONGLONG dataEnd, position;
    int infoCount, record = 0;
    z_stream z;

    if (argc != 3 || strlen(argv[2]) >= sizeof g_root) {
        fprintf(stderr, "usage: extract-floor <package> <target folder>\n");
        return 2;
    }
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&started);

    g_package = CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (g_package == INVALID_HANDLE_VALUE || !GetFileSizeEx(g_package, &size)) Fail("cannot open the package");
    dataEnd = size.QuadPart;
    {
        unsigned char mz[258];
        ReadAt(0, mz, sizeof mz);
        if (mz[0] == 'M' && mz[1] == 'Z' && mz[256] == 'P' && mz[257] == 'E') {
            LONGLONG end = ((LONGLONG)U32(mz + 248) << 32) | (LONGLONG)U32(mz + 252);
            if (end > 0) dataEnd = end;
        }
    }
    ReadAt(dataEnd - kHeaderLength, header, kHeaderLength);
    if (U32(header + 12) != 0x4A3B2C1DUL || U32(header + 70) != kHeaderLength) Fail("no package");
    infoCount = header[1] == 0 ? 2 : header[1];
    position = g_next = (LONGLONG)U32(header + 4);

    strcpy(g_root, argv[2]);
    CreateDirectoryA(g_root, NULL);
    memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK) Fail("no memory");

    while (dataEnd - position > kHeaderLength) {
        unsigned char word[4];
        size_t got, i;
        long length;
        LONGLONG remaining;
        int isFile, status = Z_OK;
        for (i = 0; i < 4; i += got) {
            const unsigned char* p = Next(4 - i, &got);
            memcpy(word + i, p, got);
        }
        length = (long)U32(word);
        remaining = length < 0 ? -(LONGLONG)length : length;
        position += 4 + remaining;
        isFile = ++record > infoCount;
        g_headDone = 0;
        g_headLength = 0;
        if (isFile && length > 0) inflateReset(&z);
        while (remaining > 0) {
            const unsigned char* p = Next(remaining < kPiece ? (size_t)remaining : kPiece, &got);
            remaining -= (LONGLONG)got;
            if (!isFile) continue;
            if (length < 0) {
                Emit(p, got);
                continue;
            }
            z.next_in = (Bytef*)p;
            z.avail_in = (uInt)got;
            for (;;) {
                z.next_out = g_out;
                z.avail_out = kPiece;
                status = inflate(&z, Z_NO_FLUSH);
                if (status < 0 && status != Z_BUF_ERROR) Fail("damaged record");
                Emit(g_out, kPiece - z.avail_out);
                if (status == Z_STREAM_END || (z.avail_out != 0 && z.avail_in == 0)) break;
            }
        }
        if (isFile && length > 0 && status != Z_STREAM_END) Fail("damaged record");
        if (g_headDone) SetTime();
    }
    if (g_file != INVALID_HANDLE_VALUE) CloseHandle(g_file);
    inflateEnd(&z);
    CloseHandle(g_package);
    QueryPerformanceCounter(&ended);
    printf("FloorTime: %d MS\n", (int)((ended.QuadPart - started.QuadPart) * 1000 / frequency.QuadPart));
    return 0;
}
