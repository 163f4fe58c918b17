<?xml version="1.0" encoding="UTF-8"?>
<!-- The print pages of a data module in German: the words of the pages; the templates are pub_body.xsl. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="pub_body.xsl"/>
  <xsl:variable name="wIssue" select="'Ausgabe'"/>
  <xsl:variable name="wPage" select="'Seite'"/>
  <xsl:variable name="wOf" select="'von'"/>
  <xsl:variable name="wEndOfModule" select="'Ende des Datenmoduls'"/>
  <xsl:variable name="wApplicability" select="'Gültigkeit'"/>
  <xsl:variable name="wApplicableTo" select="'Gültig für:'"/>
  <xsl:variable name="wUnclassified" select="'Nicht eingestuft'"/>
  <xsl:variable name="wFeedback" select="'Rückmeldungen zu den Antworten'"/>
  <xsl:variable name="wClassification" select="'Einstufung'"/>
  <xsl:variable name="wWarning" select="'WARNUNG'"/>
  <xsl:variable name="wCaution" select="'VORSICHT'"/>
  <xsl:variable name="wNote" select="'HINWEIS'"/>
  <xsl:variable name="wFig" select="'Bild'"/>
  <xsl:variable name="wTable" select="'Tabelle'"/>
  <xsl:variable name="wStep" select="'Schritt'"/>
  <xsl:variable name="wPara" select="'Abschn.'"/>
  <xsl:variable name="wHotspot" select="'Hotspot'"/>
  <xsl:variable name="wItem" select="'Pos.'"/>
  <xsl:variable name="wSheet" select="'Blatt'"/>
  <xsl:variable name="wGraphicMissing" select="'Grafik nicht vorhanden:'"/>
  <xsl:variable name="wGraphicUnreadable" select="'Diese Grafik kann nicht gelesen werden:'"/>
  <xsl:variable name="wNotPrintable" select="'Dieses Objekt kann nicht gedruckt werden:'"/>
  <xsl:variable name="wExternalPub" select="'Externe Publikation'"/>
  <xsl:variable name="wReferences" select="'Verweise'"/>
  <xsl:variable name="wProcedure" select="'Arbeitsablauf'"/>
  <xsl:variable name="wPrelimRqmts" select="'Vorbereitende Maßnahmen'"/>
  <xsl:variable name="wCloseRqmts" select="'Abschließende Maßnahmen'"/>
  <xsl:variable name="wReqConds" select="'Erforderliche Bedingungen'"/>
  <xsl:variable name="wCondition" select="'Bedingung'"/>
  <xsl:variable name="wReqPersons" select="'Erforderliches Personal'"/>
  <xsl:variable name="wPerson" select="'Person'"/>
  <xsl:variable name="wCategory" select="'Kategorie'"/>
  <xsl:variable name="wQuantity" select="'Menge'"/>
  <xsl:variable name="wTime" select="'Geschätzte Zeit'"/>
  <xsl:variable name="wSupportEquip" select="'Hilfsmittel'"/>
  <xsl:variable name="wSupplies" select="'Verbrauchsmaterial'"/>
  <xsl:variable name="wSpares" select="'Ersatzteile'"/>
  <xsl:variable name="wSafety" select="'Sicherheitsbedingungen'"/>
  <xsl:variable name="wNone" select="'Keine'"/>
  <xsl:variable name="wName" select="'Benennung'"/>
  <xsl:variable name="wPartNumber" select="'Teilenummer'"/>
  <xsl:variable name="wFault" select="'Fehler'"/>
  <xsl:variable name="wYes" select="'Ja'"/>
  <xsl:variable name="wNo" select="'Nein'"/>
  <xsl:variable name="wGoTo" select="'weiter mit'"/>
  <xsl:variable name="wPartsList" select="'Teileliste'"/>
  <xsl:variable name="wNcage" select="'NCAGE'"/>
  <xsl:variable name="wDescription" select="'Beschreibung'"/>
  <xsl:variable name="wUnits" select="'Menge je Baugruppe'"/>
  <xsl:variable name="wProducer" select="'Hersteller'"/>
  <xsl:variable name="wContents" select="'Inhaltsverzeichnis'"/>
  <xsl:variable name="wTitle" select="'Titel'"/>
  <xsl:variable name="wCode" select="'Datenmodulcode'"/>
  <xsl:variable name="wDate" select="'Datum'"/>
  <xsl:variable name="wTechInfo" select="'Erforderliche technische Informationen'"/>
  <xsl:variable name="wProductionData" select="'Fertigungs- und Wartungsdaten'"/>
  <xsl:variable name="wTask" select="'Aufgabe'"/>
  <xsl:variable name="wTimeLimit" select="'Zeitgrenze'"/>
  <xsl:variable name="wProducts" select="'Produkte'"/>
  <!-- Words of the schedules, wiring lists, repositories, fault records and parts data. -->
  <xsl:variable name="wTimeLimits" select="'Zeitgrenzen'"/>
  <xsl:variable name="wTasks" select="'Aufgaben und Intervalle'"/>
  <xsl:variable name="wThreshold" select="'Schwellenwert'"/>
  <xsl:variable name="wTolerance" select="'Toleranz'"/>
  <xsl:variable name="wInterval" select="'Intervall'"/>
  <xsl:variable name="wTaskKind" select="'Aufgabenart'"/>
  <xsl:variable name="wLimitRange" select="'im Bereich'"/>
  <xsl:variable name="wInspection" select="'Inspektion'"/>
  <xsl:variable name="wMaintAllocation" select="'Instandhaltungszuordnung'"/>
  <xsl:variable name="wSkillLevel" select="'Qualifikationsstufe'"/>
  <xsl:variable name="wTools" select="'Werkzeuge'"/>
  <xsl:variable name="wToolsList" select="'Werkzeugliste'"/>
  <xsl:variable name="wRemarksList" select="'Bemerkungsliste'"/>
  <xsl:variable name="wCodeShort" select="'Code'"/>
  <xsl:variable name="wFunction" select="'Funktion'"/>
  <xsl:variable name="wLevel" select="'Stufe'"/>
  <xsl:variable name="wRemarks" select="'Bemerkungen'"/>
  <xsl:variable name="wNumberShort" select="'Nr.'"/>
  <xsl:variable name="wSerialNumber" select="'Seriennummer'"/>
  <xsl:variable name="wWireList" select="'Leitungsliste'"/>
  <xsl:variable name="wWire" select="'Leitung'"/>
  <xsl:variable name="wFromEquip" select="'Von Gerät'"/>
  <xsl:variable name="wToEquip" select="'Zu Gerät'"/>
  <xsl:variable name="wContact" select="'Kontakt'"/>
  <xsl:variable name="wType" select="'Typ'"/>
  <xsl:variable name="wGauge" select="'Querschnitt'"/>
  <xsl:variable name="wColour" select="'Farbe'"/>
  <xsl:variable name="wLength" select="'Länge'"/>
  <xsl:variable name="wHarness" select="'Kabelbaum'"/>
  <xsl:variable name="wEquipList" select="'Geräteliste'"/>
  <xsl:variable name="wEquipment" select="'Gerät'"/>
  <xsl:variable name="wLocation" select="'Einbauort'"/>
  <xsl:variable name="wNextHigherAssy" select="'Übergeordnete Baugruppe'"/>
  <xsl:variable name="wMatingPlug" select="'Gegenstück'"/>
  <xsl:variable name="wHarnessList" select="'Kabelbaumliste'"/>
  <xsl:variable name="wVariant" select="'Variante'"/>
  <xsl:variable name="wTemperature" select="'Temperatur'"/>
  <xsl:variable name="wMinimum" select="'Minimum'"/>
  <xsl:variable name="wMaximum" select="'Maximum'"/>
  <xsl:variable name="wControls" select="'Bedien- und Anzeigeelemente'"/>
  <xsl:variable name="wKey" select="'Schlüssel'"/>
  <xsl:variable name="wFunctionalItems" select="'Funktionselemente'"/>
  <xsl:variable name="wCircuitBreakers" select="'Schutzschalter'"/>
  <xsl:variable name="wZones" select="'Zonen'"/>
  <xsl:variable name="wAccessPoints" select="'Zugänge'"/>
  <xsl:variable name="wZone" select="'Zone'"/>
  <xsl:variable name="wCorrelatedFaults" select="'Korrelierte Fehler'"/>
  <xsl:variable name="wFaultCode" select="'Fehlercode'"/>
  <xsl:variable name="wDetection" select="'Erkennung'"/>
  <xsl:variable name="wDetectedItem" select="'Erkanntes Teil'"/>
  <xsl:variable name="wReplaceableUnit" select="'Austauscheinheit'"/>
  <xsl:variable name="wTest" select="'Prüfung'"/>
  <xsl:variable name="wRepair" select="'Reparatur'"/>
  <xsl:variable name="wEndOfIsolation" select="'Ende der Fehlersuche'"/>
  <xsl:variable name="wSmrCode" select="'SMR-Code'"/>
  <xsl:variable name="wUnitOfIssue" select="'Ausgabeeinheit'"/>
  <xsl:variable name="wSpecialStorage" select="'Besondere Lagerung'"/>
  <xsl:variable name="wPilferageCode" select="'Diebstahlschutzcode'"/>
  <xsl:variable name="wNotIllustrated" select="'Nicht dargestellt'"/>
  <xsl:variable name="wAttachingPart" select="'Befestigungsteil'"/>
  <xsl:variable name="wStorageShippingPart" select="'Lager- oder Versandteil'"/>
  <xsl:variable name="wNsn" select="'VersNr'"/>
  <xsl:variable name="wUsableOn" select="'Verwendbar für'"/>
  <xsl:variable name="wResponsible" select="'Verantwortliche Partnerfirma'"/>
  <xsl:variable name="wSleeves" select="'Schläuche'"/>
  <xsl:variable name="wEmcCode" select="'EMV-Code'"/>
  <xsl:variable name="wCircuit" select="'Stromkreis'"/>
  <xsl:variable name="wSection" select="'Abschnitt'"/>
  <xsl:variable name="wGroup" select="'Gruppe'"/>
  <xsl:variable name="wService" select="'Teilstreitkraft'"/>
  <xsl:variable name="wSource" select="'Quelle'"/>
  <xsl:variable name="wRouting" select="'Verlegung'"/>
  <xsl:variable name="wPartsRepository" select="'Teile'"/>
  <xsl:variable name="wToolNumber" select="'Werkzeugnummer'"/>
  <xsl:variable name="wData" select="'Daten'"/>
  <xsl:variable name="wAreas" select="'Funktions- und Baubereiche'"/>
  <xsl:variable name="wSystemCode" select="'Systemcode'"/>
  <xsl:variable name="wAreasBelow" select="'Bereiche darunter'"/>
  <xsl:variable name="wIdentifier" select="'Kennung'"/>
  <xsl:variable name="wEnvironment" select="'Umgebung'"/>
  <xsl:variable name="wInspectionType" select="'Inspektionsart'"/>
  <!-- Meanings of coded values that no business rule gives: "|attribute.code=Meaning|". -->
  <xsl:variable name="wCodeMeanings" select="'|limitTypeValue.pe=Periodisch|limitTypeValue.po=Einmalig|limitTypeValue.oc=Nach Zustand|thresholdType.interval=Intervall|thresholdType.threshold=Schwelle|wireState.active=Aktiv|wireState.notactiv=Nicht aktiv|wireState.logconn=Logische Verbindung|specific.1=Ja|specific.0=Nein|toolAltFlag.1=Ja|toolAltFlag.0=Nein|'"/>
  <!-- Field names of the structured records (pub_records.xsl). -->
  <xsl:variable name="wFieldNames" select="concat(
    '|materialUsage=Materialverwendung|specific=Spezialwerkzeug|toolAltFlag=Ersatzwerkzeuge|holeIdent=Bohrung|contactFunction=Funktion|wireInstallationDirection=Einbaurichtung|highVibrationFlag=Starke Vibration|hydraulicFlag=Hydraulikflüssigkeit|fuelFlag=Kraftstoff|highTemperatureFlag=Hohe Temperatur|wireState=Zustand|',
    '|partUsageCode=Teileverwendung|specialStorage=Besondere Lagerung|supplier=Lieferant|manufacturer=Hersteller|',
    'screen=Schirm|screenType=Schirmart|screenLevel=Schirmebene|screenStyle=Schirmausführung|twist=Verdrillung|',
    'twistingType=Verdrillungsart|installationIdent=Einbau|mountPosition=Position|emcCode=EMV-Code|',
    'harnessEnvironment=Umgebung|materialSetIdent=Materialsatz|materialSetIssue=Ausgabe|toolNumber=Werkzeugnummer|',
    'workAreaLocationGroup=Arbeitsbereich|workLocation=Arbeitsort|workArea=Arbeitsbereich|',
    '|taskIdent=Aufgabe|taskCode=Aufgabencode|worthinessLimit=Lufttüchtigkeitsgrenze|',
    'reducedMaint=Reduzierte Wartung|skillType=Qualifikation|task=Aufgabe|taskDescr=Beschreibung|',
    'rqmtSource=Quelle der Anforderung|sourceOfRqmt=Quelle|approval=Freigabe|sourceType=Quellenart|',
    'sourceTypeCode=Quellenart|sourceCriticality=Kritikalität|limit=Grenze|limitTypeValue=Grenzart|',
    'limitCond=Bedingung|limitType=Grenze|limitUnitType=Grenzeinheit|threshold=Schwelle|',
    'thresholdUnitOfMeasure=Einheit|thresholdType=Schwellenart|thresholdValue=Wert|tolerance=Toleranz|',
    'toleranceType=Toleranzart|toleranceValue=Toleranz|limitRange=Bereich|limitRangeFrom=Von|',
    'limitRangeTo=Bis|trigger=Auslöser|inspectionType=Inspektion|inspectionTypeCategory=Kategorie|',
    'supervisorLevel=Aufsichtsstufe|supervisorLevelCode=Aufsichtsstufe|timeLimitIdent=Zeitgrenze|',
    'equipGroup=Ausrüstung|equip=Teil|name=Name|identNumber=Identifikation|manufacturerCode=NCAGE|',
    'partAndSerialNumber=Teile- und Seriennummer|partNumber=Teilenummer|serialNumber=Seriennummer|',
    'reqQuantity=Menge|unitOfMeasure=Einheit|timeLimitCategory=Kategorie|',
    'timeLimitCategoryValue=Kategorie|timeLimit=Zeitgrenze|remarks=Bemerkungen|faultCode=Fehlercode|',
    'faultDescr=Fehler|descr=Beschreibung|detectionInfo=Erkennung|detectionType=Erkennungsart|',
    'detectedLruItem=Erkanntes Teil|lruItem=Austauschteil|lru=Austauscheinheit|',
    'isolateDetectedFault=Eingrenzung|isolatedFault=Eingegrenzter Fehler|',
    'observedFault=Beobachteter Fehler|correlatedFault=Korrelierter Fehler|faultEquip=Ausrüstung|',
    'locateAndRepair=Suchen und Reparieren|locateAndRepairLruItem=Teil|repair=Reparatur|refs=Verweise|',
    'dmRef=Datenmodul|externalPubRef=Publikation|preliminaryRqmts=Vorbereitende Anforderungen|',
    'wire=Leitung|wireIdent=Leitung|wireNumber=Leitungsnummer|wireCode=Leitungscode|',
    'wireInfo=Leitungsdaten|wireType=Leitungsart|wireGauge=Querschnitt|wireColor=Farbe|length=Länge|',
    'fromEquip=Von|toEquip=Nach|harness=Kabelbaum|routing=Verlegung|electricalEquip=Gerät|',
    'contact=Kontakt|contactInfo=Kontaktdaten|temperature=Temperatur|minTemperature=Minimum|',
    'maxTemperature=Maximum|taskDuration=Dauer|quantity=Menge|functionalItemRef=Funktionsteil|',
    'functionalItemNumber=Funktionsteilnummer|zoneRef=Zone|zoneNumber=Zone|',
    'lcAbilities=Fähigkeiten|lcAccessibility=Barrierefreiheit|lcActualPerformanceStatement=Tatsächliche Leistung|lcAge=Alter|',
    'lcAttitude=Einstellung|lcAttitudeTowardContent=Einstellung zum Inhalt|lcBrowsers=Browser|lcCapacity=Lernvermögen|',
    'lcClassroom=Schulungsraum|lcCurrentEntryBehaviors=Vorhandene Eingangsvoraussetzungen|lcData=Daten|',
    'lcDesiredPerformanceStatement=Angestrebte Leistung|lcDownloadTime=Ladezeit|lcEducationLevel=Bildungsstand|',
    'lcEntryBehavior=Eingangsvoraussetzung|lcFileSizeLimitations=Grenzen der Dateigröße|lcGapStatement=Lücke|lcGoalStatement=Ziel|',
    'lcGraphicStandards=Grafikstandards|lcHumanResourceDevelopment=Personalentwicklung|',
    'lcImmediatePerformanceCompetence=Unmittelbare Leistungsfähigkeit|lcIncentives=Anreize|lcInstruction=Anleitung|',
    'lcJobCode=Tätigkeitsschlüssel|lcJobDesign=Arbeitsgestaltung|lcJobTitle=Tätigkeitsbezeichnung|lcJobTransfer=Übertragung in die Arbeit|lcJtaItem=Punkt der Tätigkeitsanalyse|',
    'lcKnowledge=Kenntnisse|lcLearningPreferences=Lernvorlieben|lcLearningStrategy=Lernstrategie|',
    'lcLms=Lernmanagementsystem|lcLocalCultureConsiderations=Örtliche Kultur|lcManagerialSupport=Unterstützung durch die Leitung|',
    'lcMasteryScoreCriteria=Kriterien der Beherrschung|lcMinimumPassThreshold=Mindestpunktzahl zum Bestehen|',
    'lcMissionStatement=Auftrag|lcMotives=Beweggründe|lcNextSteps=Nächste Schritte|',
    'lcNonLmsItEnvironment=IT-Umgebung außerhalb des Lernmanagementsystems|lcObjectiveStatement=Lernziel|',
    'lcOjt=Ausbildung am Arbeitsplatz|lcOrganizationalCommunication=Kommunikation in der Organisation|',
    'lcOrganizationalDesign=Organisationsgestaltung|lcOrganizationalImpact=Wirkung auf die Organisation|',
    'lcPaperBasedMaterials=Unterlagen auf Papier|lcPerformanceRubric=Bewertungsraster|',
    'lcPerformanceSupport=Leistungsunterstützung|lcPersonalDevelopment=Persönliche Entwicklung|',
    'lcPhysicalAspectsOfSite=Räumliche Gegebenheiten des Orts|lcPlayers=Wiedergabeprogramme|lcProfessionalBackground=Beruflicher Hintergrund|',
    'lcRequiredEquipment=Benötigte Ausrüstung|lcRequiredFacilities=Benötigte Einrichtungen|lcRequiredFinances=Benötigte Mittel|',
    'lcRequiredPersonnel=Benötigtes Personal|lcResolution=Bildschirmauflösung|lcResources=Hilfsmittel|lcScoringMethod=Bewertungsverfahren|',
    'lcSection=Abschnitt|lcSecurity=Sicherheit|lcSkills=Fertigkeiten|lcSocialAspectsOfSite=Soziale Gegebenheiten des Orts|',
    'lcSpecialFactors=Besondere Umstände|lcTime=Zeit|lcTrainingType=Art der Ausbildung|lcValues=Werte|lcViewers=Anzeigeprogramme|',
    'lcVisionStatement=Leitbild|')"/>
</xsl:stylesheet>
