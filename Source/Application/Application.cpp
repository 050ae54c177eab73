#include "Application.h"
#include "MainWindow.h"
#include "PendingXEventsWatch.h"
#include "WineRepaintFallback.h"

void Application::initialise (const juce::String& commandLine)
{
    // Under Wine the window would otherwise freeze after its first paint.
    fluxwright::installWineRepaintFallback();
    // On Linux a click could otherwise wait unseen until the pointer moves.
    fluxwright::installPendingXEventsWatch();

    mainWindow = new MainWindow (commandLine);
    mainWindow->centreWithSize (MainWindow::width, MainWindow::height);
    mainWindow->setResizeLimits (MainWindow::width, MainWindow::height, MainWindow::width, MainWindow::height);
}

void Application::shutdown()
{
    delete mainWindow;
    mainWindow = nullptr;
}
