// A bare freeglut window that starts as the program's does: created at
// 640 x 400, it shows one 640 x 480 image as a texture and then asks to be
// 640 x 480, and afterwards draws only when it is exposed. What the program's
// start-up, rest and memory are measured against.
#include <GL/freeglut.h>

#include <vector>

namespace {

void show_image() {
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 640, 480, 0, -1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    const GLfloat right = 640.0f / 1024.0f, bottom = 480.0f / 512.0f;
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0, 0), glVertex2f(0, 0);
    glTexCoord2f(right, 0), glVertex2f(640, 0);
    glTexCoord2f(0, bottom), glVertex2f(0, 480);
    glTexCoord2f(right, bottom), glVertex2f(640, 480);
    glEnd();
    glutSwapBuffers();
    static bool sized = false;
    if (!sized) glutReshapeWindow(640, 480);
    sized = true;
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(640, 400);
    glutCreateWindow("bare window");
    const std::vector<GLuint> image(640 * 480, 0xFF0000AAu);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1024, 512, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 640, 480, GL_BGRA, GL_UNSIGNED_BYTE, image.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glutDisplayFunc(show_image);
    glutMainLoop();
}
