<?xml version="1.0" encoding="UTF-8"?>
<!-- Shows a run log (Log.xml) as a page: the start, the settings blocks, the
     steps with their substeps, files and entries, and the summary. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/log">
    <html>
      <head>
        <title>Run log</title>
        <style>
          body { font-family: sans-serif; font-size: 90%; }
          .Warn { color: #9a6700; } .Error, .Major, .Critical { color: #b00020; font-weight: bold; }
          .Init { color: #1f4e9a; } .Correction { color: #2e7d32; } .Debug { color: #777; }
          h2 { background: #1f4e9a; color: white; padding: 2px 6px; }
          h3 { background: #ddd; padding: 2px 6px; }
          .file { margin-left: 2em; } .block { border-left: 3px solid #ccc; margin: 4px 0; padding-left: 6px; }
          pre { margin: 0; white-space: pre-wrap; }
        </style>
      </head>
      <body>
        <xsl:apply-templates/>
      </body>
    </html>
  </xsl:template>

  <xsl:template match="start">
    <h1><xsl:value-of select="@prog"/></h1>
    <p><xsl:value-of select="@date"/></p>
  </xsl:template>

  <xsl:template match="step">
    <h2><xsl:value-of select="@name"/> <small> <xsl:value-of select="@date"/></small></h2>
    <xsl:apply-templates/>
  </xsl:template>

  <xsl:template match="substep">
    <h3><xsl:value-of select="@name"/></h3>
    <xsl:apply-templates/>
  </xsl:template>

  <xsl:template match="file">
    <div class="file"><b><xsl:value-of select="@name"/></b><xsl:apply-templates/></div>
  </xsl:template>

  <xsl:template match="summary">
    <h2><xsl:value-of select="@name"/> <small> <xsl:value-of select="@duration"/></small></h2>
    <xsl:apply-templates/>
  </xsl:template>

  <xsl:template match="block">
    <div class="block">
      <xsl:if test="@title"><b><xsl:value-of select="@title"/></b></xsl:if>
      <xsl:apply-templates/>
    </div>
  </xsl:template>

  <xsl:template match="entry">
    <pre class="{@type}"><xsl:value-of select="@type"/> <xsl:value-of select="@id"/>: <xsl:value-of select="."/></pre>
  </xsl:template>

  <xsl:template match="*[local-name()='script']"/>
</xsl:stylesheet>
